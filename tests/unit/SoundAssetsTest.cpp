/*
 * Decodes the sound file of each registered name and measures it, so that a missing, broken,
 * silent or clipped file fails here and not in the game. Pieces with a fixed tempo are also
 * checked for length, and looping pieces for a smooth join between end and start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/reest/Reest.h"
#include "platform/EmbeddedData.h"
#include "platform/FileIo.h"
#include "platform/OggDecoder.h"

namespace {

// The peak is the largest absolute sample, and rms is the root of the mean square over both sides
// together.
struct Level {
    double peak = 0;
    double rms = 0;
};

Level levelOf(const platform::DecodedSound& sound) {
    Level level;
    double sum = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double s = sound.sample(i);
        level.peak = std::max(level.peak, std::abs(s));
        sum += s * s;
    }
    // Without samples the mean would be 0 divided by 0, so the result is set to 0.
    level.rms = sound.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.samples.size()));
    return level;
}

// The largest step between neighbouring samples of one side within the frames [from, to).
double largestStep(const platform::DecodedSound& sound, size_t from, size_t to) {
    double step = 0;
    // Samples of the two sides alternate, so frame f holds 2f and 2f + 1. The loop starts one
    // frame late because each frame is compared with the one before; a range of fewer than two
    // frames gives 0.
    for (size_t f = from + 1; f < to; ++f)
        for (size_t side = 0; side < 2; ++side)
            step = std::max(step, static_cast<double>(std::abs(sound.sample(2 * f + side) -
                                                               sound.sample(2 * (f - 1) + side))));
    return step;
}

// The length the game's beat clock expects of the pieces whose tempo it fixes (128 beats per minute).
const std::map<std::string, int> BEATS_AT_128 = {
    {"Mus_title_i", 4}, {"Mus_title", 96}, {"Mus_dance3_i", 18}, {"Mus_dance3", 64}};
const char* const LOOPS[] = {"Mus_title", "Mus_dance3", "Mus_shop", "Mus_theend"};

TEST(SoundAssetsTest, EveryRegisteredSoundIsADecodableAudibleUnclippedFileAndLoopsFitTheBeat) {
    engine::reest::Reest registry;
    registry.resolver = {};
    registry.fromXML(platform::embeddedDataFile("sounds.xml"));
    // An empty registry would pass the loop below without checking anything.
    ASSERT_EQ(registry.IDs.size(), 60u);

    for (const auto& [name, id] : registry.IDs) {
        SCOPED_TRACE(name);
        std::string bytes;
        if (!platform::readWholeFile(std::string(PP_SOUNDS) + "/" + name + ".ogg", bytes)) {
            ADD_FAILURE() << "missing file";
            // Goes on with the next name, so one run reports all the bad files.
            continue;
        }
        std::optional<platform::DecodedSound> sound = platform::OggDecoder::decode(bytes);
        // 441 frames are 10 ms at 44100 Hz. The minimum also keeps n - window below from going
        // under zero.
        if (!sound || sound->frameCount() < 441) {
            ADD_FAILURE() << "not decodable, or shorter than 10 ms";
            continue;
        }
        EXPECT_EQ(sound->sampleRate, 44100);

        const Level level = levelOf(*sound);
        EXPECT_LT(level.peak, 0.999) << "clips";
        EXPECT_GT(level.peak, 0.1) << "nearly silent";
        EXPECT_GT(level.rms, 0.01) << "nearly silent";

        if (auto beats = BEATS_AT_128.find(name); beats != BEATS_AT_128.end()) {
            // Four beats last 1.875 seconds, or 82687.5 frames, so a whole number of frames needs
            // the tolerance of one.
            const double expected = beats->second * 60.0 / 128.0 * sound->sampleRate;
            EXPECT_NEAR(static_cast<double>(sound->frameCount()), expected, 1.0) << beats->second << " beats";
        }
        if (std::find(std::begin(LOOPS), std::end(LOOPS), name) != std::end(LOOPS)) {
            // Played end to start, the seam jumps no more than the samples around it do.
            const size_t n = sound->frameCount();
            const size_t window = 441;
            double seam = 0;
            for (size_t side = 0; side < 2; ++side)
                seam = std::max(seam, static_cast<double>(std::abs(sound->sample(side) -
                                                                   sound->sample(2 * (n - 1) + side))));
            const double around = std::max(largestStep(*sound, 0, window), largestStep(*sound, n - window, n));
            // The added 0.01 leaves room where the music around the seam is almost still and twice
            // its step would be close to zero.
            EXPECT_LE(seam, 2 * around + 0.01) << "the loop clicks at its seam";
        }
    }
}

}  // namespace
