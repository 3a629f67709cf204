#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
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

using platform::AudioMixer;
using platform::DecodedSound;
using platform::OggDecoder;
namespace fs = std::filesystem;

namespace {

// 0.5 s at 22050 Hz: a 440 Hz tone at 0.5 on the left, 660 Hz at 0.25 on the right.
const std::string TONES = std::string(PP_FIXTURES) + "/sounds/stereo_tones.ogg";

std::string fixtureBytes() {
    std::string bytes;
    if (!platform::readWholeFile(TONES, bytes)) ADD_FAILURE() << "cannot read " << TONES;
    return bytes;
}

// Sounds hold 16-bit samples, so a level comes back within one step of it.
constexpr float SAMPLE_STEP = 1.0f / 32767;

// `frames` frames of one constant stereo value at `rate`.
std::shared_ptr<const DecodedSound> constantSound(int rate, size_t frames, float left, float right) {
    auto sound = std::make_shared<DecodedSound>();
    sound->sampleRate = rate;
    for (size_t i = 0; i < frames; ++i) sound->push(left, right);
    return sound;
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
    EXPECT_NEAR(left, 0.5f, 0.05f);
    EXPECT_NEAR(right, 0.25f, 0.05f);
}

TEST(PlatformAudioTest, RejectsBytesThatAreNoVorbisStream) {
    const std::string whole = fixtureBytes();
    for (const std::string& bytes : {std::string(), std::string("OggS not really"), whole.substr(0, 60)}) {
        EXPECT_FALSE(OggDecoder::decode(bytes)) << bytes.size() << " bytes";
    }
}

TEST(PlatformAudioTest, MixerPlaysFromAPositionAtAVolumeUntilItsEnd) {
    AudioMixer mixer(1000);  // one output frame per millisecond
    const uint32_t channel = mixer.play(constantSound(1000, 100, 0.8f, -0.4f), 40, 0.5f);
    ASSERT_NE(channel, 0u);

    std::vector<float> out(2 * 30);
    mixer.mix(out.data(), 30);
    EXPECT_NEAR(out[0], 0.4f, SAMPLE_STEP);
    EXPECT_NEAR(out[59], -0.2f, SAMPLE_STEP);
    EXPECT_DOUBLE_EQ(mixer.positionMs(channel), 70);
    EXPECT_NEAR(mixer.leftPeak(channel), 0.4f, SAMPLE_STEP);
    EXPECT_NEAR(mixer.rightPeak(channel), 0.2f, SAMPLE_STEP);
    EXPECT_TRUE(mixer.takeEnded().empty());

    mixer.setVolume(channel, 1);
    mixer.mix(out.data(), 30);
    EXPECT_NEAR(out[2 * 29], 0.8f, SAMPLE_STEP);  // the last 30 ms of the sound
    EXPECT_EQ(mixer.takeEnded(), std::vector<uint32_t>{channel});
    EXPECT_EQ(mixer.channelCount(), 0u);
    EXPECT_DOUBLE_EQ(mixer.positionMs(channel), 0);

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
    mixer.stop(half);
    EXPECT_EQ(mixer.takeEnded(), std::vector<uint32_t>{shortOne});
    EXPECT_EQ(mixer.channelCount(), 0u);
}

TEST(PlatformAudioTest, TwoChannelsAddUpAndTheSumIsClamped) {
    AudioMixer mixer(1000);
    const uint32_t a = mixer.play(constantSound(1000, 10, 0.7f, 0.2f), 0, 1);
    const uint32_t b = mixer.play(constantSound(1000, 10, 0.6f, -0.5f), 0, 1);
    std::vector<float> out(2 * 5);
    mixer.mix(out.data(), 5);
    EXPECT_NEAR(out[0], 1.0f, SAMPLE_STEP);
    EXPECT_NEAR(out[1], -0.3f, SAMPLE_STEP);
    // Each channel reports its own level, not the clipped sum.
    EXPECT_NEAR(mixer.leftPeak(a), 0.7f, SAMPLE_STEP);
    EXPECT_NEAR(mixer.leftPeak(b), 0.6f, SAMPLE_STEP);
    EXPECT_NEAR(mixer.rightPeak(b), 0.5f, SAMPLE_STEP);
}

class PlatformAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(TONES, folder.path() / "tones.ogg");
        std::ofstream(folder.path() / "broken.ogg") << "not a sound";
    }
    platform::MixerAudioDevice::DebugOut debug() {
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
    for (const char* name : {"../tones", "../inner/tones", "", "/tmp/tones"}) {
        EXPECT_FALSE(device.hasSound(name)) << name;
        EXPECT_FALSE(device.loadSound(name)) << name;
    }
}

TEST_F(PlatformAudioDeviceTest, VirtualTimeDeliversTheEndOnTheExpectedFrame) {
    struct Case {
        double startMs;
        int endFrame;  // of 60 frames a second
    };
    for (const Case& c : {Case{0, 30}, Case{250, 15}, Case{490, 1}}) {
        platform::VirtualAudioDevice device(folder.path().string(), debug());
        const platform::SoundId tones = *device.loadSound("tones");
        std::vector<std::pair<int, platform::SoundChannel>> ends;
        int frame = 0;
        device.setEndListener([&](platform::SoundChannel channel) { ends.emplace_back(frame, channel); });
        const platform::SoundChannel channel = device.play(tones, c.startMs, 0.5);
        ASSERT_NE(channel, 0u);
        for (frame = 1; frame <= 40; ++frame) {
            device.advance(1000.0 / 60.0);
            if (frame == 1 && c.endFrame > 1) {
                EXPECT_NEAR(device.positionMs(channel), c.startMs + 1000.0 / 60.0, 0.1);
                EXPECT_NEAR(device.leftPeak(channel), 0.25, 0.03);
                EXPECT_NEAR(device.rightPeak(channel), 0.125, 0.03);
            }
        }
        EXPECT_EQ(ends, (std::vector<std::pair<int, platform::SoundChannel>>{{c.endFrame, channel}}))
            << "from " << c.startMs << " ms";
    }
}

// Restores the audio driver setting of the environment.
class AudioDriverSetting {
public:
    explicit AudioDriverSetting(const char* driver) {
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
    AudioDriverSetting driver("no-such-driver");
    platform::SdlAudioDevice device(folder.path().string(), debug());
    EXPECT_TRUE(device.silent());
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find("silently"), std::string::npos);
    const std::optional<platform::SoundId> tones = device.loadSound("tones");
    ASSERT_TRUE(tones);
    EXPECT_EQ(device.play(*tones, 0, 1), 0u);
    device.deliverEnds();
}

TEST_F(PlatformAudioDeviceTest, SdlCallbackPlaysAndTheEndArrivesOnTheCallingThread) {
    AudioDriverSetting driver("dummy");
    platform::SdlAudioDevice device(folder.path().string(), debug());
    ASSERT_FALSE(device.silent()) << (debugLines.empty() ? "" : debugLines[0]);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<platform::SoundChannel> ends;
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
