// The game binary: reads the command line, picks the platform and starts the entry object.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "Main_exec.h"
#include "engine/MEngine.h"
#include "engine/StateDump.h"
#include "engine/system/Random.h"
#include "gameObjects/autoplay/Autoplay.h"
#include "platform/HostFactory.h"
#include "platform/Options.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#else
#include "platform/headless/HeadlessHost.h"
#endif

namespace {

constexpr const char* AUTOPLAY_USAGE =
    "  --autoplay              with --headless: a bot plays the game through the pointer and the keys\n"
    "  --autoplay-speed PX     the bot's stroke speed in pixels per second (default 2000)\n"
    "  --autoplay-report FILE  with --autoplay: write what each level took as JSON at the end\n";

struct AutoplayOptions {
    bool on = false;
    double speed = gameObjects::autoplay::Autoplay::DEFAULT_STROKE_SPEED;
    std::string report;
};

// Takes the bot's options out of the command line, leaving the rest to the common parser.
AutoplayOptions takeAutoplayOptions(int& argc, char** argv) {
    AutoplayOptions bot;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--autoplay") {
            bot.on = true;
        } else if (arg == "--autoplay-report") {
            bot.report = value();
        } else if (arg == "--autoplay-speed") {
            const std::string text = value();
            size_t used = 0;
            try {
                bot.speed = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != text.size() || !(bot.speed >= 100 && bot.speed <= 100000))
                throw std::invalid_argument("--autoplay-speed wants pixels per second from 100 to 100000, not " + text);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (!bot.report.empty() && !bot.on) throw std::invalid_argument("--autoplay-report needs --autoplay");
    return bot;
}

#ifndef __EMSCRIPTEN__
// The bot plays through the headless host's input, in device pixels of its screen; a page has no headless host.
std::unique_ptr<gameObjects::autoplay::Autoplay> startAutoplay(platform::HeadlessHost& host, double speed,
                                                              unsigned long long seed) {
    int width = 0, height = 0;
    host.screenSize(width, height);
    gameObjects::autoplay::Autoplay::Screen screen{static_cast<double>(host.pictureX()),
                                                  static_cast<double>(host.pictureY()), width / engine::MEngine::W};
    auto bot = std::make_unique<gameObjects::autoplay::Autoplay>(screen, speed, seed);
    host.setInputFeed([bot = bot.get()](platform::HeadlessHost::FedInput& input) {
        input.close = bot->frame(input.events);
    });
    return bot;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    platform::Options options;
    AutoplayOptions bot;
    try {
        bot = takeAutoplayOptions(argc, argv);
        options = platform::parseOptions(argc, argv);
        if (bot.on && !options.headless) throw std::invalid_argument("--autoplay needs --headless");
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "pinata-pummel: %s\n\n%s%s", e.what(), platform::usageText().c_str(), AUTOPLAY_USAGE);
        return 2;
    }
    if (options.showHelp) {
        std::fputs(platform::usageText().c_str(), stdout);
        std::fputs(AUTOPLAY_USAGE, stdout);
        return 0;
    }
    if (options.showVersion) {
        std::fputs(platform::versionText().c_str(), stdout);
        return 0;
    }
    engine::system::Random::seed(options.seed);
    try {
        auto host = platform::createHost(options);
        Main_exec game(*host);
        std::unique_ptr<gameObjects::autoplay::Autoplay> autoplay;
#ifndef __EMSCRIPTEN__
        if (bot.on) autoplay = startAutoplay(static_cast<platform::HeadlessHost&>(*host), bot.speed, options.seed);
#endif
#ifdef __EMSCRIPTEN__
        // The page's test hook reads what --dump-state writes.
        platform::WebPage::setStateSource([] { return engine::StateDump::toJson(); });
#endif
        int code = host->run(game);
        if (autoplay && !bot.report.empty() && !platform::writeTextFile(bot.report, autoplay->report().toJson())) {
            std::fprintf(stderr, "pinata-pummel: cannot write %s\n", bot.report.c_str());
            return 1;
        }
        if (!options.dumpState.empty() && !platform::writeTextFile(options.dumpState, engine::StateDump::toJson())) {
            std::fprintf(stderr, "pinata-pummel: cannot write %s\n", options.dumpState.c_str());
            return 1;
        }
#ifndef PP_FULL_TEARDOWN
        // The exit sequence has saved the game: what is left is freeing memory and closing the window, the
        // context and the devices, which the system does at once when the process ends. Sanitizer builds
        // tear everything down, so their leak check sees every allocation.
        std::fflush(nullptr);
        std::_Exit(code);
#endif
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pinata-pummel: %s\n", e.what());
        return 1;
    }
}
