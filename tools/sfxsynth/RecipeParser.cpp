/*
 * Turns recipe text into a Recipe, one line at a time. Each line loses its comment and is split
 * into words, and a LineReader then checks and converts its values. The position of a line decides
 * its meaning: before the first voice line it sets the whole sound, afterwards it changes the
 * latest voice. The first fault throws a RecipeError with the line number, so no partly read
 * recipe is returned.
 */
#include "RecipeParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include "Random.h"
#include "RecipeError.h"

namespace sfxsynth {

namespace {

constexpr double maxSeconds = Recipe::longestSound;
constexpr double maxFrequency = 20000.0;

// One line's words with checked access to them. Value index 0 is the word after the keyword. The
// word list must not be empty, and the file name is held by reference, so a reader must not
// outlive it.
class LineReader {
public:
    LineReader(const std::string& file, int line, std::vector<std::string> words)
        : file_(file), line_(line), words_(std::move(words)) {}

    const std::string& keyword() const { return words_[0]; }
    size_t valueCount() const { return words_.size() - 1; }

    // Being marked as never returning lets waveformNamed end on this call without a return value.
    [[noreturn]] void fail(const std::string& what) const { throw RecipeError(file_, line_, what); }

    void expectCount(size_t least, size_t most) const {
        if (valueCount() < least) fail("'" + keyword() + "' is missing a value");
        if (valueCount() > most) fail("'" + keyword() + "' has too many values");
    }

    // Both limits are inclusive. Callers with optional values check the count first, because a
    // missing index is an error here.
    double number(size_t index, double least, double most) const {
        if (index >= valueCount()) fail("'" + keyword() + "' is missing a value");
        const std::string& word = words_[index + 1];
        double value = 0.0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be used up, so "3s" fails. The finite test is needed because
        // from_chars also accepts "inf" and "nan".
        if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            fail("bad number '" + word + "'");
        if (value < least || value > most) {
            std::ostringstream range;
            range << "'" << word << "' is out of range for '" << keyword() << "' (" << least << " to " << most << ")";
            fail(range.str());
        }
        return value;
    }

    // The limits must lie within int, or the cast would overflow. "3.0" passes, "2.5" does not.
    int wholeNumber(size_t index, double least, double most) const {
        double value = number(index, least, most);
        if (value != std::floor(value)) fail("'" + words_[index + 1] + "' is not a whole number");
        return static_cast<int>(value);
    }

    const std::string& word(size_t index) const {
        if (index >= valueCount()) fail("'" + keyword() + "' is missing a value");
        return words_[index + 1];
    }

    // The values from `first` on: a start value, then pairs of seconds and value.
    Curve curve(size_t first, double least, double most, bool exponential) const {
        if (valueCount() <= first) fail("'" + keyword() + "' is missing a value");
        // A start value plus pairs makes an odd count: "pitch 440 0.5 880" has three values, while
        // "pitch 440 0.5" has two and fails.
        if ((valueCount() - first) % 2 == 0)
            fail("'" + keyword() + "' needs a start value, then pairs of seconds and value");
        Curve result(number(first, least, most));
        for (size_t i = first + 1; i < valueCount(); i += 2)
            result.addStep(number(i, 0.0, maxSeconds), number(i + 1, least, most));
        result.setExponential(exponential);
        return result;
    }

private:
    const std::string& file_;
    int line_;
    std::vector<std::string> words_;
};

// Without a '#', find gives npos and substr keeps the whole line. A blank or comment-only line
// yields no words.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream stream(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

Waveform waveformNamed(const LineReader& reader) {
    const std::string& name = reader.word(0);
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "noise") return Waveform::Noise;
    if (name == "hold") return Waveform::Hold;
    reader.fail("unknown wave '" + name + "' (sine, square, saw, triangle, noise, hold)");
}

// A repeated keyword overwrites the earlier value. "drive" is also a voice keyword, so the same
// line means something else after the first voice.
void readSoundLine(const LineReader& in, Recipe& recipe) {
    const std::string& key = in.keyword();
    if (key == "seed") {
        in.expectCount(1, 1);
        recipe.seed = static_cast<uint64_t>(in.wholeNumber(0, 0.0, 2147483647.0));
    } else if (key == "length") {
        in.expectCount(1, 1);
        // The minimum is above zero because a length of 0 stands for "not given".
        recipe.length = in.number(0, 0.001, maxSeconds);
    } else if (key == "echo") {
        in.expectCount(3, 3);
        recipe.echoTime = in.number(0, 0.001, 2.0);
        // Staying below 1 makes the echoes die away: at 0.95 each repeat is 5 % weaker than the
        // one before.
        recipe.echoFeedback = in.number(1, 0.0, 0.95);
        recipe.echoMix = in.number(2, 0.0, 1.0);
    } else if (key == "drive") {
        in.expectCount(1, 1);
        recipe.drive = in.number(0, 0.0, 50.0);
    } else {
        in.fail("unknown word '" + key + "' before the first voice");
    }
}

// Lines of a voice may come in any order, and a repeated keyword replaces the earlier value.
// Filters are the exception: each one is appended.
void readVoiceLine(const LineReader& in, Voice& voice) {
    const std::string& key = in.keyword();
    if (key == "wave") {
        in.expectCount(1, 1);
        voice.wave = waveformNamed(in);
    } else if (key == "at") {
        in.expectCount(1, 1);
        voice.start = in.number(0, 0.0, maxSeconds);
    } else if (key == "len") {
        in.expectCount(1, 1);
        voice.length = in.number(0, 0.001, maxSeconds);
    } else if (key == "gain") {
        in.expectCount(1, 1);
        voice.gain = in.number(0, 0.0, 10.0);
    } else if (key == "pan") {
        in.expectCount(1, 1);
        voice.pan = in.number(0, -1.0, 1.0);
    } else if (key == "pitch") {
        // Curve lines need no expectCount, since curve itself rejects a missing start value or an
        // incomplete pair.
        voice.pitch = in.curve(0, 0.01, maxFrequency, true);
    } else if (key == "duty") {
        in.expectCount(1, 1);
        voice.duty = in.number(0, 0.01, 0.99);
    } else if (key == "env") {
        in.expectCount(2, 4);
        voice.attack = in.number(0, 0.0, maxSeconds);
        voice.decay = in.number(1, 0.0, maxSeconds);
        // Leaving out the sustain resets it to 0, whereas leaving out the release keeps the
        // voice's present one.
        voice.sustain = in.valueCount() > 2 ? in.number(2, 0.0, 1.0) : 0.0;
        if (in.valueCount() > 3) voice.release = in.number(3, 0.0, maxSeconds);
    } else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
        Filter::Kind kind = key == "lowpass"    ? Filter::Kind::LowPass
                            : key == "highpass" ? Filter::Kind::HighPass
                                                : Filter::Kind::BandPass;
        // The lower limit keeps every breakpoint above zero, which the even-ratio glide needs.
        voice.filters.push_back({kind, in.curve(0, 10.0, maxFrequency, true)});
    } else if (key == "q") {
        in.expectCount(1, 1);
        voice.q = in.number(0, 0.1, 40.0);
    } else if (key == "vibrato" || key == "wobble" || key == "tremolo") {
        in.expectCount(2, 2);
        double rate = in.number(0, 0.0, 1000.0);
        if (key == "vibrato") {
            voice.vibratoRate = rate;
            voice.vibratoCents = in.number(1, 0.0, 2400.0);
        } else if (key == "wobble") {
            voice.wobbleRate = rate;
            voice.wobbleCents = in.number(1, 0.0, 2400.0);
        } else {
            voice.tremoloRate = rate;
            voice.tremoloDepth = in.number(1, 0.0, 1.0);
        }
    } else if (key == "fm") {
        // The curve starts at value 1, after the ratio: "fm 2 5 0.3 0" means ratio 2 and an index
        // falling from 5 to 0 in 0.3 s. It is linear because an index may be zero.
        voice.fmRatio = in.number(0, 0.01, 32.0);
        voice.fmIndex = in.curve(1, 0.0, 100.0, false);
    } else if (key == "ring") {
        in.expectCount(1, 1);
        voice.ringFrequency = in.number(0, 0.01, maxFrequency);
    } else if (key == "drive") {
        in.expectCount(1, 1);
        voice.drive = in.number(0, 0.0, 50.0);
    } else if (key == "repeat") {
        in.expectCount(2, 4);
        // The count includes the first sounding, so 1 means no extra copy.
        voice.repeatCount = in.wholeNumber(0, 1.0, 64.0);
        voice.repeatInterval = in.number(1, 0.0, maxSeconds);
        // The pitch step must stay above zero, as it multiplies a frequency. A gain step of 0 is
        // allowed and silences the later copies.
        if (in.valueCount() > 2) voice.repeatPitchStep = in.number(2, 0.1, 10.0);
        if (in.valueCount() > 3) voice.repeatGainStep = in.number(3, 0.0, 10.0);
    } else if (key == "jitter") {
        in.expectCount(2, 2);
        voice.jitterTime = in.number(0, 0.0, maxSeconds);
        voice.jitterSemitones = in.number(1, 0.0, 24.0);
    } else {
        in.fail("unknown word '" + key + "' in a voice");
    }
}

}  // namespace

Recipe RecipeParser::parse(const std::string& file, const std::string& text) {
    Recipe recipe;
    // Only the bare file name counts: "a/zap.txt" and "b/zap.txt" share a seed. A seed line
    // replaces it.
    recipe.seed = Random::hash(std::filesystem::path(file).stem().string());
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        std::vector<std::string> words = wordsOf(line);
        if (words.empty()) continue;
        // The reader takes over the words, and the empty check above guarantees it a keyword.
        LineReader reader(file, lineNumber, std::move(words));
        if (reader.keyword() == "voice") {
            reader.expectCount(0, 0);
            recipe.voices.emplace_back();
            recipe.voices.back().line = lineNumber;
        } else if (recipe.voices.empty()) {
            readSoundLine(reader, recipe);
        } else {
            readVoiceLine(reader, recipe.voices.back());
        }
    }
    if (recipe.voices.empty()) throw RecipeError(file, 0, "the recipe has no voice");
    return recipe;
}

}  // namespace sfxsynth
