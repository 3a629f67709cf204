/*
 * Turns the command line into an Options value and supplies the help and version texts.
 * parseOptions splits each argument into name and value; takesValue then decides whether it goes
 * to applyFlag or to applyValue, which hands the text to the parser for that kind of value. Each
 * problem found ends the parse with std::invalid_argument, so a caller gets either complete
 * options or none. Nothing is printed or started here: help and version only set a flag.
 */
#include "platform/Options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "platform/UrlOpener.h"

namespace platform {

namespace {

// Callers rely on this not returning: they use the checked value right after it without an else.
[[noreturn]] void fail(const std::string& option, const std::string& what) {
    throw std::invalid_argument("option " + option + ": " + what);
}

// Keeps signs and blanks from strtoull, which would skip leading blanks and turn "-1" into a huge
// positive number.
bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Each caller passes the largest value of its target type as max, so the later cast loses nothing.
unsigned long long parseUnsigned(const std::string& option, const std::string& text, unsigned long long max) {
    if (!allDigits(text)) fail(option, "expected a whole number, got \"" + text + "\"");
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // On overflow strtoull returns the largest unsigned long long. For --seed that equals max, so
    // only errno tells the overflow from that number given on purpose.
    if (errno == ERANGE || value > max) fail(option, "number out of range: " + text);
    return value;
}

double parseFrameMs(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text: "16ms" stops at the m. The range test is written as a
    // negation so that NaN, which fails both comparisons, is refused too.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !(value > 0 && value <= MAX_FRAME_MS)) {
        fail(option, "expected a number of ms above 0 and at most " + std::to_string(static_cast<int>(MAX_FRAME_MS)) +
                         ", got \"" + text + "\"");
    }
    return value;
}

// Splits at the first x: "1230x720" gives 1230 and 720, while "800x600x2" leaves "600x2" for the
// height and fails as no whole number. The outputs are written only after both numbers and the
// size as a whole have passed.
void parseSize(const std::string& option, const std::string& text, int& width, int& height) {
    auto cross = text.find('x');
    if (cross == std::string::npos) fail(option, "expected WIDTHxHEIGHT, got \"" + text + "\"");
    auto w = parseUnsigned(option, text.substr(0, cross), std::numeric_limits<int>::max());
    auto h = parseUnsigned(option, text.substr(cross + 1), std::numeric_limits<int>::max());
    if (std::string problem = screenSizeProblem(static_cast<long long>(w), static_cast<long long>(h)); !problem.empty())
        fail(option, problem);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

// At least five characters, so that a bare ".png" without a name is refused. The case of the
// ending does not matter.
bool endsWithPng(const std::string& path) {
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes beyond ASCII can be.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Splits at the first colon, so the path may hold more of them: "3:C:/a.png" is frame 3 and the
// file "C:/a.png".
Screenshot parseScreenshot(const std::string& option, const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos) fail(option, "expected FRAME:FILE.png, got \"" + text + "\"");
    Screenshot shot;
    shot.frame = static_cast<long>(parseUnsigned(option, text.substr(0, colon), std::numeric_limits<long>::max()));
    if (shot.frame < 1) fail(option, "frames count from 1");
    shot.path = text.substr(colon + 1);
    if (!endsWithPng(shot.path)) fail(option, "the file name must end in .png, got \"" + shot.path + "\"");
    return shot;
}

// An empty string is what these fields hold when the option is not given, so an explicit empty
// value such as "--input=" would pass unnoticed without this.
std::string nonEmpty(const std::string& option, const std::string& text) {
    if (text.empty()) fail(option, "needs a non-empty value");
    return text;
}

std::string recordsEndpoint(const std::string& option, const std::string& text) {
    if (!UrlOpener::isWebUrl(text)) fail(option, "expected an http:// or https:// address, got \"" + text + "\"");
    return text;
}

// Has to name the same options as applyValue. A name listed only here would be accepted and
// silently dropped; one handled only there would end as an unknown option in applyFlag.
bool takesValue(std::string_view name) {
    static constexpr std::string_view valued[] = {"--seed",  "--ticks",      "--frame-ms", "--size",     "--input",
                                                  "--screenshot", "--dump-state", "--save-dir", "--data-dir",
                                                  "--local-services", "--records-url", "--record"};
    for (auto v : valued) {
        if (v == name) return true;
    }
    return false;
}

// Flags only switch things on, so their order and repetition do not matter.
void applyFlag(Options& options, const std::string& name) {
    if (name == "--headless") options.headless = true;
    else if (name == "--no-gpu") options.noGpu = options.headless = true;
    else if (name == "--debug") options.debug = true;
    else if (name == "--fullscreen") options.fullscreen = true;
    else if (name == "--stretch") options.stretch = true;
    else if (name == "--version") options.showVersion = true;
    else if (name == "--rewarded-video") options.rewardedVideo = true;
    else if (name == "--help" || name == "-h") options.showHelp = true;
    else throw std::invalid_argument("unknown option: " + name);
}

// A repeated option replaces its earlier value, except --screenshot, which adds one more picture
// each time.
void applyValue(Options& options, const std::string& name, const std::string& value) {
    if (name == "--seed") options.seed = parseUnsigned(name, value, std::numeric_limits<unsigned long long>::max());
    else if (name == "--ticks")
        options.ticks = static_cast<long>(parseUnsigned(name, value, std::numeric_limits<long>::max()));
    else if (name == "--frame-ms") options.frameMs = parseFrameMs(name, value);
    else if (name == "--size") parseSize(name, value, options.width, options.height);
    else if (name == "--input") options.inputScript = nonEmpty(name, value);
    else if (name == "--record") options.recordPath = nonEmpty(name, value);
    else if (name == "--screenshot") options.screenshots.push_back(parseScreenshot(name, value));
    else if (name == "--dump-state") options.dumpState = nonEmpty(name, value);
    else if (name == "--save-dir") options.saveDir = nonEmpty(name, value);
    else if (name == "--data-dir") options.dataDir = nonEmpty(name, value);
    else if (name == "--local-services") options.localServices = nonEmpty(name, value);
    else if (name == "--records-url") options.recordsUrl = recordsEndpoint(name, value);
}

}  // namespace

std::string screenSizeProblem(long long width, long long height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width < 1 || height < 1) return "width and height must be at least 1, got " + size;
    // The side limits are tested first, so the product is formed only from small numbers and
    // cannot overflow. Both limits count: 8192x4050 has exactly 7680x4320 pixels and passes,
    // 8192x4051 does not.
    if (width > MAX_SCREEN_SIDE || height > MAX_SCREEN_SIDE || width * height > MAX_SCREEN_PIXELS)
        return "at most " + std::to_string(MAX_SCREEN_SIDE) + " pixels on a side and 7680x4320 in all, got " + size;
    return {};
}

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Options start with two dashes; -h is the only short one, and there are no positional
        // arguments.
        if (arg.rfind("--", 0) != 0 && arg != "-h") throw std::invalid_argument("unexpected argument: " + arg);
        std::string name = arg;
        std::string value;
        bool inlineValue = false;
        // Cuts at the first equals sign, so a value may contain others: "--save-dir=a=b" gives
        // "a=b".
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inlineValue = true;
        }
        if (!takesValue(name)) {
            if (inlineValue) throw std::invalid_argument("option " + name + " takes no value");
            applyFlag(options, name);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) throw std::invalid_argument("option " + name + " needs a value");
            // Takes the next argument whatever it looks like and steps over it: "--input --debug"
            // reads a script named "--debug" and leaves debug off.
            value = argv[++i];
        }
        applyValue(options, name, value);
    }
    return options;
}

// The defaults and limits are written out by hand here, so a change to those in Options.h has to
// be repeated in this text.
std::string usageText() {
    return "Usage: pinata-pummel [options]\n"
           "  --fullscreen            start in fullscreen (F11 or Alt+Enter toggles it)\n"
           "  --size WxH              window or headless screen size in pixels (default 1230x720;\n"
           "                          at most 8192 on a side and 7680x4320 pixels in all)\n"
           "  --stretch               fill the window instead of keeping the proportions with bars\n"
           "  --debug                 debug output to standard error\n"
           "  --save-dir DIR          keep the saved stores in DIR\n"
           "  --data-dir DIR          read the data files from DIR instead of the built-in ones\n"
           "  --headless              run without a window, on a virtual clock\n"
           "  --no-gpu                headless with a recording device instead of GL (implies --headless)\n"
           "  --seed N                seed of the random generator (default 1)\n"
           "  --ticks N               display frames a headless run lasts (default 600)\n"
           "  --frame-ms X            length of a headless display frame in ms, up to 10000 (default 16.667)\n"
           "  --input FILE            headless input script\n"
           "  --record FILE           write this run's input as an input script, for a headless replay\n"
           "  --screenshot FRAME:FILE.png\n"
           "                          write the picture of that display frame (repeatable)\n"
           "  --dump-state FILE       write the game's state as JSON after the run\n"
           "  --local-services FILE   stand-in game services that sign in at once and record every call in FILE\n"
           "  --records-url URL       the web records service, http(s)://host[:port] (default: PINATA_RECORDS_URL)\n"
           "  --rewarded-video        a stand-in rewarded video is ready (also PINATA_REWARDED_VIDEO=1)\n"
           "  --version               print the version\n"
           "  --help                  show this text\n";
}

std::string versionText() { return std::string("pinata-pummel ") + PP_VERSION + "\n"; }

}  // namespace platform
