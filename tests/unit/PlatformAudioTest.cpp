/*
 * Follows sound from Ogg bytes to output samples: decoding, mixing with positions, volumes, loops
 * and a limiter, then the devices that drive the mixer. Mixer tests build clips in memory and
 * mostly run at 1000 Hz, where an output frame lasts one millisecond, so positions and frame
 * numbers match. Buffers alternate left and right, so frame f has its left sample at 2 * f, and
 * channel number 0 means no channel. A sound that runs out leaves an end waiting until it is taken
 * from the mixer or delivered by the device, and several tests depend on that moment.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/AudioMixer.h"
#include "platform/FileIo.h"
#include "platform/OggDecoder.h"
#include "platform/headless/VirtualAudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"

using platform::AudioClip;
using platform::AudioMixer;
using platform::DecodedSound;
using platform::OggDecoder;
namespace fs = std::filesystem;

namespace {

// 0.5 s at 22050 Hz: a 440 Hz tone at 0.5 on the left, 660 Hz at 0.25 on the right.
const std::string TONES = std::string(PP_FIXTURES) + "/sounds/stereo_tones.ogg";

// ADD_FAILURE marks the test failed but carries on; the ASSERT macros can't be used in a function
// that returns a value. After a failed read the caller still goes on with the string.
std::string fixtureBytes() {
    std::string bytes;
    if (!platform::readWholeFile(TONES, bytes)) ADD_FAILURE() << "cannot read " << TONES;
    return bytes;
}

// Sounds hold 16-bit samples, so a level comes back within one step of it.
constexpr float SAMPLE_STEP = 1.0f / 32767;

// `frames` frames of one constant stereo value at `rate`.
std::shared_ptr<const AudioClip> constantSound(int rate, size_t frames, float left, float right) {
    DecodedSound sound;
    sound.sampleRate = rate;
    for (size_t i = 0; i < frames; ++i) sound.push(left, right);
    return std::make_shared<AudioClip>(sound);
}

// The channels of every end not taken yet, in the order the mixer hands them out.
std::vector<uint32_t> takeEnds(AudioMixer& mixer) {
    std::vector<uint32_t> ends;
    // takeEnd removes what it returns and gives 0 once nothing is waiting, so the ends are used up
    // by this call.
    for (uint32_t channel = mixer.takeEnd(); channel != 0; channel = mixer.takeEnd()) ends.push_back(channel);
    return ends;
}

TEST(PlatformAudioTest, DecodesTheFixtureWithItsRateLengthAndSides) {
    std::optional<DecodedSound> sound = OggDecoder::decode(fixtureBytes());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sampleRate, 22050);
    EXPECT_EQ(sound->frameCount(), 11025u);
    EXPECT_DOUBLE_EQ(sound->lengthMs(), 500.0);
    float left = 0, right = 0;
    for (size_t i = 0; i < sound->frameCount(); ++i) {
        left = std::max(left, std::fabs(sound->sample(2 * i)));
        right = std::max(right, std::fabs(sound->sample(2 * i + 1)));
    }
    // Vorbis is lossy, so peaks come back near the original levels. A tolerance of 0.05 allows for
    // that and still tells the sides apart.
    EXPECT_NEAR(left, 0.5f, 0.05f);
    EXPECT_NEAR(right, 0.25f, 0.05f);
}

TEST(PlatformAudioTest, RejectsBytesThatAreNoVorbisStream) {
    const std::string whole = fixtureBytes();
    // No bytes at all, the Ogg page mark followed by plain text, and a real file cut off before
    // its Vorbis headers are complete.
    for (const std::string& bytes : {std::string(), std::string("OggS not really"), whole.substr(0, 60)}) {
        EXPECT_FALSE(OggDecoder::decode(bytes)) << bytes.size() << " bytes";
    }
}

TEST(PlatformAudioTest, MixerPlaysFromAPositionAtAVolumeUntilItsEnd) {
    AudioMixer mixer(1000);  // one output frame per millisecond
    // Starting at 40 of 100 ms leaves 60 ms, which the two mixes of 30 frames use up exactly.
    // Volume 0.5 turns 0.8 and -0.4 into 0.4 and -0.2; the peaks below are magnitudes, so the
    // right one reads 0.2.
    const uint32_t channel = mixer.play(constantSound(1000, 100, 0.8f, -0.4f), 40, 0.5f);
    ASSERT_NE(channel, 0u);

    std::vector<float> out(2 * 30);
    mixer.mix(out.data(), 30);
    EXPECT_NEAR(out[0], 0.4f, SAMPLE_STEP);
    EXPECT_NEAR(out[59], -0.2f, SAMPLE_STEP);
    EXPECT_DOUBLE_EQ(mixer.positionMs(channel), 70);
    EXPECT_NEAR(mixer.leftPeak(channel), 0.4f, SAMPLE_STEP);
    EXPECT_NEAR(mixer.rightPeak(channel), 0.2f, SAMPLE_STEP);
    EXPECT_TRUE(takeEnds(mixer).empty());

    mixer.setVolume(channel, 1);
    mixer.mix(out.data(), 30);
    EXPECT_NEAR(out[2 * 29], 0.8f, SAMPLE_STEP);  // the last 30 ms of the sound
    // The mix that plays the last frame already reports the end, not the one after it. Once the
    // end is taken the channel is gone, and its position reads 0.
    EXPECT_EQ(takeEnds(mixer), std::vector<uint32_t>{channel});
    EXPECT_EQ(mixer.channelCount(), 0u);
    EXPECT_DOUBLE_EQ(mixer.positionMs(channel), 0);

    // The buffer still holds the previous mix, so zeros show that mixing without channels
    // overwrites it with silence.
    mixer.mix(out.data(), 30);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0; }));
}

TEST(PlatformAudioTest, MixerKeepsPositionsInTheSoundsOwnTimeAndStopsWithoutAnEnd) {
    AudioMixer mixer(1000);
    const uint32_t half = mixer.play(constantSound(500, 50, 0.1f, 0.1f), 0, 1);
    const uint32_t shortOne = mixer.play(constantSound(1000, 5, 0.1f, 0.1f), 0, 1);
    std::vector<float> out(2 * 10);
    mixer.mix(out.data(), 10);
    EXPECT_DOUBLE_EQ(mixer.positionMs(half), 10);
    // The 500 Hz sound lasts 100 ms and is cut off at 10. Stopping removes a channel without
    // leaving an end, so only the 5 ms sound, which ran out inside the buffer, turns up below.
    mixer.stop(half);
    EXPECT_EQ(takeEnds(mixer), std::vector<uint32_t>{shortOne});
    EXPECT_EQ(mixer.channelCount(), 0u);
}

TEST(PlatformAudioTest, ChannelsAddUpAndOnlyASumThatWouldClipIsLimitedBelowFullScale) {
    AudioMixer mixer(1000);
    const auto music = constantSound(1000, 2000, 0.5f, 0.2f);
    const auto quiet = constantSound(1000, 10, 0.3f, -0.5f);
    const auto loud = constantSound(1000, 10, 0.7f, 0.1f);
    const uint32_t a = mixer.play(music, 0, 1);
    const uint32_t b = mixer.play(quiet, 0, 1);
    std::vector<float> out(2 * 10);
    mixer.mix(out.data(), 10);
    EXPECT_EQ(out[0], music->sample(0) + quiet->sample(0)) << "a sum below the ceiling passes unchanged";
    EXPECT_EQ(out[19], music->sample(1) + quiet->sample(1));
    EXPECT_NEAR(mixer.leftPeak(a), 0.5f, SAMPLE_STEP);
    EXPECT_NEAR(mixer.rightPeak(b), 0.5f, SAMPLE_STEP);

    // The quiet sound used up its 10 frames in the first mix, so now music and the loud one add up
    // to 0.5 + 0.7 = 1.2 on the left and 0.2 + 0.1 = 0.3 on the right.
    const uint32_t c = mixer.play(loud, 0, 1);
    mixer.mix(out.data(), 10);
    for (float sample : out) EXPECT_LT(std::fabs(sample), 1.0f);
    EXPECT_NEAR(out[0], AudioMixer::CEILING, 1e-6);
    EXPECT_GT(out[18], 0.9f) << "the loud stretch stays loud";
    // One gain for both sides keeps the balance: the right must stay 0.3 / 1.2, a quarter, of the
    // left. Limiting the left alone would shift the sound sideways.
    EXPECT_NEAR(out[19], out[18] * (music->sample(1) + loud->sample(1)) / (music->sample(0) + loud->sample(0)), 1e-6)
        << "both sides go down together";
    EXPECT_NEAR(mixer.leftPeak(c), 0.7f, SAMPLE_STEP) << "each channel reports its own level, not the limited sum";

    std::vector<float> later(2 * 1000);
    mixer.mix(later.data(), 1000);
    EXPECT_LT(later[0], music->sample(0)) << "the gain recovers gradually";
    EXPECT_EQ(later[2 * 999], music->sample(0)) << "and is whole again within a second";
}

// The frame where the sound is loudest on either side.
size_t loudestFrame(const DecodedSound& sound) {
    size_t loudest = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        if (std::abs(sound.samples[i]) > std::abs(sound.samples[2 * loudest + i % 2])) loudest = i / 2;
    }
    return loudest;
}

TEST(PlatformAudioTest, NoEffectOverTheLoudestMomentOfFullMusicReachesFullScale) {
    std::string bytes;
    ASSERT_TRUE(platform::readWholeFile(std::string(PP_SOUNDS) + "/Mus_title.ogg", bytes));
    const DecodedSound musicSound = *OggDecoder::decode(bytes);
    const size_t musicPeak = loudestFrame(musicSound);
    const auto music = std::make_shared<AudioClip>(DecodedSound(musicSound));
    float loudestSum = 0;
    for (const auto& entry : fs::directory_iterator(PP_SOUNDS)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".ogg" || name.rfind("Mus_", 0) == 0) continue;
        ASSERT_TRUE(platform::readWholeFile(entry.path().string(), bytes));
        const DecodedSound effectSound = *OggDecoder::decode(bytes);
        const size_t effectPeak = loudestFrame(effectSound);
        // The frame numbers are unsigned, so without this check the subtraction below could wrap
        // around to a huge start.
        ASSERT_GT(musicPeak, effectPeak + 1024);
        loudestSum = std::max(loudestSum, std::fabs(musicSound.sample(2 * musicPeak)) +
                                              std::fabs(effectSound.sample(2 * effectPeak)));

        // The effect starts so that both peaks fall on the same frame.
        AudioMixer mixer(44100);
        // With musicPeak 100000 and effectPeak 2000 the music starts at frame 96976. After the
        // 1024 frames mixed first it stands at 98000, where the effect starts, so the effect's
        // frame 2000 meets the music's frame 100000. The conversion to milliseconds takes the
        // music to be at 44100 Hz, like the mixer.
        mixer.play(music, static_cast<double>(musicPeak - effectPeak - 1024) * 1000.0 / 44100, 1);
        std::vector<float> out(2 * (1024 + effectSound.frameCount()));
        mixer.mix(out.data(), 1024);
        mixer.play(std::make_shared<AudioClip>(DecodedSound(effectSound)), 0, 1);
        mixer.mix(out.data() + 2 * 1024, static_cast<int>(effectSound.frameCount()));
        // Compares by magnitude, so the result may be a negative sample and needs fabs again
        // below.
        const float peak = *std::max_element(out.begin(), out.end(), [](float a, float b) {
            return std::fabs(a) < std::fabs(b);
        });
        EXPECT_LT(std::fabs(peak), 1.0f) << name;
    }
    EXPECT_GT(loudestSum, 1.0f) << "some effect would clip the music without the limiter";
}

// `frames` frames whose left side rises by a hundredth a frame, the right side falling.
std::shared_ptr<const AudioClip> rampSound(int rate, size_t frames) {
    DecodedSound sound;
    sound.sampleRate = rate;
    // Each frame has its own value, and the first is 0.01 rather than 0, so a skipped, repeated or
    // silent frame shows. Beyond 100 frames the values would pass full scale.
    for (size_t i = 0; i < frames; ++i) sound.push(0.01f * static_cast<float>(i + 1), -0.01f * static_cast<float>(i + 1));
    return std::make_shared<AudioClip>(sound);
}

TEST(PlatformAudioTest, AChannelGoesOnIntoItsLoopExactToTheSampleAndReportsEachEnd) {
    AudioMixer mixer(1000);
    const auto intro = constantSound(1000, 25, 0.5f, -0.5f);
    const auto loop = rampSound(1000, 10);
    const uint32_t channel = mixer.play(intro, 0, 1, loop);
    std::vector<float> out(2 * 7);
    std::vector<float> left;
    std::vector<uint32_t> ends;
    // Twenty buffers of 7 make 140 frames. With an intro of 25 and a loop of 10, the joins fall at
    // different places inside a buffer, and at 35 and 105 exactly on its edge.
    for (int buffer = 0; buffer < 20; ++buffer) {
        mixer.mix(out.data(), 7);
        for (int i = 0; i < 7; ++i) left.push_back(out[2 * i]);
        // After the fourth buffer 28 frames have played, 25 of the intro and 3 of the loop. The
        // position stays at 25 until the intro's end is taken. Taking it here also keeps it out of
        // the list, which is why 11 ends and not 12 are expected below.
        if (buffer == 3) {
            EXPECT_DOUBLE_EQ(mixer.positionMs(channel), 25) << "an end not taken yet stands at the intro's end";
            EXPECT_EQ(mixer.takeEnd(), channel);
            EXPECT_DOUBLE_EQ(mixer.positionMs(channel), 3) << "then in the loop";
        }
        for (uint32_t ended : takeEnds(mixer)) ends.push_back(ended);
    }
    for (size_t f = 0; f < left.size(); ++f) {
        // Frame 25 is the loop's first, 34 its last and 35 its first again. Exact equality leaves
        // no room for a gap or a blend at the join.
        const float expected = f < 25 ? intro->sample(0) : loop->sample(2 * ((f - 25) % 10));
        ASSERT_EQ(left[f], expected) << "frame " << f;
    }
    EXPECT_EQ(ends, std::vector<uint32_t>(11, channel)) << "the loop ends at 35, 45, ... 135";
    EXPECT_EQ(mixer.channelCount(), 1u);
}

TEST(PlatformAudioTest, ALoopAtAnotherRateJoinsWithoutDriftAndAStartBeyondTheEndGoesStraightIntoIt) {
    struct Case {
        double startMs;
        int loopRate;
        int frames;
        size_t ends;
        double positionMs;  // in the loop
    };
    // The intro lasts 25 ms and the loop 10 ms at either rate. From 0, 40 ms pass the ends at 25
    // and 35 and stop 5 ms into the loop; from 5, 55 ms pass ends at 20, 30, 40 and 50. A start
    // far beyond the intro gives its end at once and the loop's at 10, so 12 ms leave the position
    // at 2.
    for (const Case& c : {Case{0, 500, 40, 2, 5}, Case{0, 2000, 40, 2, 5}, Case{5, 500, 55, 4, 5},
                          Case{1e9, 500, 12, 2, 2}}) {
        AudioMixer mixer(1000);
        const uint32_t channel = mixer.play(constantSound(1000, 25, 0.5f, 0.5f), c.startMs, 1,
                                            rampSound(c.loopRate, static_cast<size_t>(c.loopRate / 100)));
        std::vector<float> out(2 * static_cast<size_t>(c.frames));
        mixer.mix(out.data(), c.frames);
        // Ends are taken before the position is read, which would otherwise still stand at the end
        // of the intro.
        EXPECT_EQ(takeEnds(mixer).size(), c.ends) << "from " << c.startMs << " at " << c.loopRate;
        EXPECT_NEAR(mixer.positionMs(channel), c.positionMs, 1e-9) << "from " << c.startMs << " at " << c.loopRate;
    }
}

TEST(PlatformAudioTest, ASoundAtHalfTheOutputRateTakesTheMidpointsAndTheLastLeadsIntoTheLoop) {
    AudioMixer mixer(1000);
    const auto intro = rampSound(500, 5);
    const auto loop = constantSound(500, 4, 0.5f, -0.5f);
    mixer.play(intro, 0, 1, loop);
    std::vector<float> out(2 * 12);
    mixer.mix(out.data(), 12);
    auto left = [&](size_t frame) { return frame < 5 ? intro->sample(2 * frame) : loop->sample(0); };
    for (size_t f = 0; f < 12; ++f) {
        // Each clip frame spans two output frames: even ones fall on it, odd ones halfway to the
        // next. Output frame 9 lies between the intro's last value 0.05 and the loop's 0.5, so
        // 0.275 is due; holding the last value would give 0.05.
        const float expected = f % 2 == 0 ? left(f / 2) : (left(f / 2) + left(f / 2 + 1)) / 2;
        EXPECT_NEAR(out[2 * f], expected, 1e-6) << "output frame " << f;
    }
}

TEST(PlatformAudioTest, NumbersThatAreNotFiniteNeverReachTheMix) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        double startMs;
        float volume;
        float laterVolume;
        float expected;  // the first left sample
    };
    const auto sound = constantSound(1000, 10, 0.5f, 0.5f);
    // A start of NaN or minus infinity counts as 0. So does such a volume, while plus infinity
    // counts as 1. Time runs on at volume 0 too, hence position 5 in each case.
    for (const Case& c : {Case{nan, 1, 1, sound->sample(0)}, Case{-inf, 1, 1, sound->sample(0)}, Case{0, nan, nan, 0},
                          Case{0, 1, nan, 0}, Case{0, inf, inf, sound->sample(0)}, Case{0, -inf, -inf, 0}}) {
        AudioMixer mixer(1000);
        const uint32_t channel = mixer.play(sound, c.startMs, c.volume);
        mixer.setVolume(channel, c.laterVolume);
        std::vector<float> out(2 * 5);
        mixer.mix(out.data(), 5);
        for (float sample : out) ASSERT_TRUE(std::isfinite(sample)) << c.startMs << " " << c.volume << " " << c.laterVolume;
        EXPECT_EQ(out[0], c.expected) << c.startMs << " " << c.volume << " " << c.laterVolume;
        EXPECT_DOUBLE_EQ(mixer.positionMs(channel), 5);
    }
}

class PlatformAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(TONES, folder.path() / "tones.ogg");
        std::ofstream(folder.path() / "broken.ogg") << "not a sound";
    }
    platform::MixerAudioDevice::DebugOut debug() {
        // Keeps a pointer to the fixture and appends without a lock. The devices are local to a
        // test body, so they are gone before the fixture is.
        return [this](const std::string& line) { debugLines.push_back(line); };
    }

    testing_support::TempFolder folder{"pp-audio"};
    std::vector<std::string> debugLines;
};

TEST_F(PlatformAudioDeviceTest, LoadsByNameAndTellsMissingFromBroken) {
    platform::VirtualAudioDevice device(folder.path().string(), debug());
    std::optional<platform::SoundId> tones = device.loadSound("tones");
    ASSERT_TRUE(tones);
    EXPECT_EQ(device.loadSound("tones"), tones);
    EXPECT_DOUBLE_EQ(device.soundLengthMs(*tones), 500);

    // A missing and a broken file both give an empty optional; only the broken one adds a debug
    // line. So the check for no lines has to come before the broken file is tried.
    EXPECT_FALSE(device.loadSound("absent"));
    EXPECT_TRUE(debugLines.empty());
    EXPECT_FALSE(device.loadSound("broken"));
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find("broken.ogg"), std::string::npos);
}

TEST_F(PlatformAudioDeviceTest, OnlyPlainNamesInTheSoundFolderAreFound) {
    fs::create_directories(folder.path() / "inner");
    fs::copy_file(TONES, folder.path() / "inner" / "tones.ogg");
    platform::VirtualAudioDevice device((folder.path() / "inner").string(), debug());
    EXPECT_TRUE(device.hasSound("tones"));
    EXPECT_FALSE(device.hasSound("absent"));
    // The first two lead to files that do exist, so a lookup that merely joined folder and name
    // would find them. It is the name itself that must be refused.
    for (const char* name : {"../tones", "../inner/tones", "", "/tmp/tones"}) {
        EXPECT_FALSE(device.hasSound(name)) << name;
        EXPECT_FALSE(device.loadSound(name)) << name;
    }
}

TEST_F(PlatformAudioDeviceTest, VirtualTimeDeliversTheEndOnTheExpectedFrame) {
    struct Case {
        double startMs;
        bool loops;
        std::vector<int> endFrames;  // of 60 frames a second
    };
    // The tones last 500 ms, or 30 frames. From 250 there are 15 left, and from 490 only 10 ms, so
    // that end comes with frame 1. With the loop, the first end at 15 is followed by one 30 frames
    // later, at 45, and the 50 frames advanced stop 5 into the next round.
    for (const Case& c : {Case{0, false, {30}}, Case{250, false, {15}}, Case{490, false, {1}},
                          Case{250, true, {15, 45}}}) {
        platform::VirtualAudioDevice device(folder.path().string(), debug());
        const platform::SoundId tones = *device.loadSound("tones");
        std::vector<std::pair<int, platform::SoundChannel>> ends;
        int frame = 0;
        // Captures the frame counter by reference, so the loop below must count in this same
        // variable: each end is noted with the frame whose advance delivered it.
        device.setEndListener([&](platform::SoundChannel channel) { ends.emplace_back(frame, channel); });
        const platform::SoundChannel channel =
            c.loops ? device.playThenLoop(tones, c.startMs, 0.5, tones) : device.play(tones, c.startMs, 0.5);
        ASSERT_NE(channel, 0u);
        std::vector<std::pair<int, platform::SoundChannel>> expected;
        for (int endFrame : c.endFrames) expected.emplace_back(endFrame, channel);
        for (frame = 1; frame <= 50; ++frame) {
            device.advance(1000.0 / 60.0);
            // Left out for the start at 490, whose channel is over after one frame. Volume 0.5
            // halves the fixture's levels of 0.5 and 0.25.
            if (frame == 1 && c.endFrames[0] > 1) {
                EXPECT_NEAR(device.positionMs(channel), c.startMs + 1000.0 / 60.0, 0.1);
                EXPECT_NEAR(device.leftPeak(channel), 0.25, 0.03);
                EXPECT_NEAR(device.rightPeak(channel), 0.125, 0.03);
            }
        }
        EXPECT_EQ(ends, expected) << "from " << c.startMs << " ms";
        if (c.loops) {
            EXPECT_NEAR(device.positionMs(channel), 5 * 1000.0 / 60.0, 0.1) << "in the loop";
        }
    }
}

// Restores the audio driver setting of the environment.
class AudioDriverSetting {
public:
    explicit AudioDriverSetting(const char* driver) {
        // Copied into a string, because the returned pointer need not stay valid once the variable
        // is set anew.
        if (const char* old = SDL_getenv("SDL_AUDIODRIVER")) old_ = old;
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverSetting() {
        if (old_) SDL_setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

TEST_F(PlatformAudioDeviceTest, AFailingDriverLeavesASilentDeviceAndADebugLine) {
    // Must come before the device, which chooses its driver when it opens the output. Declared
    // first, it is also destroyed last.
    AudioDriverSetting driver("no-such-driver");
    platform::SdlAudioDevice device(folder.path().string(), debug());
    EXPECT_TRUE(device.silent());
    EXPECT_EQ(device.outputLatencyMs(), 0) << "no output, no latency to tell";
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find("silently"), std::string::npos);
    const std::optional<platform::SoundId> tones = device.loadSound("tones");
    ASSERT_TRUE(tones);
    EXPECT_EQ(device.play(*tones, 0, 1), 0u);
    device.deliverEnds();
}

TEST_F(PlatformAudioDeviceTest, AnEndTheAudioThreadFoundStandsAtTheEndOfItsSoundUntilDelivered) {
    AudioDriverSetting driver("dummy");
    platform::SdlAudioDevice device(folder.path().string(), debug());
    ASSERT_FALSE(device.silent()) << (debugLines.empty() ? "" : debugLines[0]);
    const platform::SoundId tones = *device.loadSound("tones");
    const platform::SoundChannel once = device.play(tones, 450, 1);
    const platform::SoundChannel looping = device.playThenLoop(tones, 450, 1, tones);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Nothing calls deliverEnds here, so both positions stay at exactly 500 once the 50 ms left
    // are played, however late the test looks. The deadline turns a stuck callback into a failed
    // check instead of an endless wait.
    while ((device.positionMs(once) != 500 || device.positionMs(looping) != 500) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(device.positionMs(once), 500) << "not 0, which would start the sound over";
    EXPECT_EQ(device.positionMs(looping), 500) << "not already in the loop, which the listener does not know of";

    std::vector<platform::SoundChannel> ends;
    // Set only after the ends were found, so they must have been kept for deliverEnds. Delivery
    // lets the channels move on: the single one is gone and reads 0, the looping one shows its
    // place in the loop.
    device.setEndListener([&](platform::SoundChannel channel) { ends.push_back(channel); });
    device.deliverEnds();
    EXPECT_EQ(ends, (std::vector<platform::SoundChannel>{once, looping}));
    EXPECT_EQ(device.positionMs(once), 0);
    EXPECT_LT(device.positionMs(looping), 500);
}

// Positions pass a whole buffer per callback, and the output plays it from then on; headless, each display
// frame's sound is mixed at its start.
TEST_F(PlatformAudioDeviceTest, TheOutputTellsItsLatencyAndHowLongAgoThePositionsMoved) {
    AudioDriverSetting driver("dummy");
    platform::SdlAudioDevice device(folder.path().string(), debug());
    ASSERT_FALSE(device.silent()) << (debugLines.empty() ? "" : debugLines[0]);
    EXPECT_DOUBLE_EQ(device.outputLatencyMs(), 1024 * 1000.0 / 44100);
    const platform::SoundChannel channel = device.play(*device.loadSound("tones"), 0, 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The position stays 0 until the first callback has mixed a buffer.
    while (device.positionMs(channel) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double age = device.positionAgeMs();
    EXPECT_GE(age, 0);
    EXPECT_LT(age, 1000) << "milliseconds since the callback that moved the position";

    platform::VirtualAudioDevice headless(folder.path().string(), debug());
    // Virtual time stands still between calls of advance, so the age is exactly 0, and the latency
    // is the length of the frame just advanced.
    headless.advance(1000.0 / 60);
    EXPECT_DOUBLE_EQ(headless.outputLatencyMs(), 1000.0 / 60);
    EXPECT_EQ(headless.positionAgeMs(), 0);
}

TEST_F(PlatformAudioDeviceTest, SdlCallbackPlaysAndTheEndArrivesOnTheCallingThread) {
    AudioDriverSetting driver("dummy");
    platform::SdlAudioDevice device(folder.path().string(), debug());
    ASSERT_FALSE(device.silent()) << (debugLines.empty() ? "" : debugLines[0]);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<platform::SoundChannel> ends;
    // Runs inside deliverEnds, on the thread that calls it and not in SDL's audio callback, so it
    // can append to a plain vector without a lock.
    device.setEndListener([&](platform::SoundChannel channel) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ends.push_back(channel);
    });
    const platform::SoundChannel stopped = device.play(*device.loadSound("tones"), 0, 1);
    const platform::SoundChannel channel = device.play(*device.loadSound("tones"), 420, 1);
    ASSERT_NE(channel, 0u);
    device.stop(stopped);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ends.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device.deliverEnds();
    }
    EXPECT_EQ(ends, std::vector<platform::SoundChannel>{channel});
}

}  // namespace
