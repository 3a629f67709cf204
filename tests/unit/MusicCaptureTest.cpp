// The game's music and volumes through the real mixer and SDL's disk driver: what the file holds is what a
// player would hear.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeHost.h"
#include "TempFolder.h"
#include "engine/MEngine.h"
#include "engine/reest/Reests.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Settings.h"
#include "platform/EmbeddedData.h"
#include "platform/FileIo.h"
#include "platform/JsonFileStorage.h"
#include "platform/OggDecoder.h"
#include "platform/sdl/SdlAudioDevice.h"

using namespace engine;
using engine::sound::Music;
using engine::sound::Sounder;

namespace {

constexpr int MENU_LOOP = 28, MENU_INTRO = 29, EXPLODE = 43;
constexpr size_t RATE = platform::MixerAudioDevice::kOutputRate;

// Sets an environment variable for the test's life.
class EnvSetting {
public:
    EnvSetting(const char* name, const std::string& value) : name_(name) {
        if (const char* old = SDL_getenv(name)) old_ = old;
        SDL_setenv(name, value.c_str(), 1);
    }
    ~EnvSetting() {
        if (old_) SDL_setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class CaptureHost : public testing_support::FakeHost {
public:
    platform::AudioDevice* output = nullptr;
    platform::AudioDevice& audio() override { return *output; }
};

platform::DecodedSound decodeAsset(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(platform::readWholeFile(std::string(PP_SOUNDS) + "/" + name + ".ogg", bytes)) << name;
    std::optional<platform::DecodedSound> sound = platform::OggDecoder::decode(bytes);
    EXPECT_TRUE(sound) << name;
    return sound ? std::move(*sound) : platform::DecodedSound{};
}

class MusicCaptureTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"pp-capture"};
    std::filesystem::path capturePath = folder.path() / "capture.raw";
    EnvSetting driver{"SDL_AUDIODRIVER", "disk"};
    EnvSetting file{"SDL_DISKAUDIOFILE", capturePath.string()};
    // About six times faster than real time: the music's start and a whole loop pass in seconds, and the decoding
    // of the loop still has to keep ahead of the output, as on a real device.
    EnvSetting pace{"SDL_DISKAUDIODELAY", "4"};
    CaptureHost host;
    MEngine engine{host};
    std::unique_ptr<platform::JsonFileStorage> storage;
    std::unique_ptr<platform::SdlAudioDevice> device;

    // Opens the output and the stores; `settings` is the settings store file's text, when given.
    void start(const std::string& settings = {}) {
        const auto saves = folder.path() / "saves";
        std::filesystem::create_directories(saves);
        if (!settings.empty()) std::ofstream(saves / "zandrelcapture.json") << settings;
        storage = std::make_unique<platform::JsonFileStorage>(saves.string(), [](const std::string&) {});
        device = std::make_unique<platform::SdlAudioDevice>(PP_SOUNDS, [](const std::string&) {});
        ASSERT_FALSE(device->silent()) << "the disk driver opens";
        host.output = device.get();
        system::Settings::init("capture", *storage);
        reest::Reests::sreest.fromXML(platform::embeddedDataFile("sounds.xml"));
        reest::Reests::sreest.initClassesData();
        Sounder::initAllSounds();
    }

    // One display frame, without waiting when `realTime` is false.
    void frame(bool realTime = true) {
        device->deliverEnds();
        Sounder::onFrame();
        if (realTime) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }

    size_t capturedFrames() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(capturePath, error);
        return error ? 0 : static_cast<size_t>(bytes) / (2 * sizeof(float));
    }

    // Runs display frames until the capture holds `frames` frames.
    void captureUntil(size_t frames) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (capturedFrames() < frames && std::chrono::steady_clock::now() < deadline) frame();
        ASSERT_GE(capturedFrames(), frames) << "the disk driver stalled";
    }

    // The captured frames from `from` on, interleaved.
    std::vector<float> capture(size_t from) const {
        std::ifstream in(capturePath, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(2 * sizeof(float) * from));
        std::vector<float> samples(2 * (capturedFrames() - from));
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(sizeof(float) * samples.size()));
        samples.resize(static_cast<size_t>(in.gcount()) / sizeof(float));
        return samples;
    }
};

// The first frame from `from` on where the capture holds `count` frames of `sound` from its start, exactly.
std::optional<size_t> find(const std::vector<float>& capture, const platform::DecodedSound& sound, size_t from,
                           size_t count) {
    const size_t frames = capture.size() / 2;
    for (size_t f = from; f + count <= frames; ++f) {
        size_t i = 0;
        while (i < 2 * count && capture[2 * f + i] == sound.sample(i)) ++i;
        if (i == 2 * count) return f;
    }
    return std::nullopt;
}

// The longest run of frames in [from, to) that are silent on both sides.
size_t longestSilence(const std::vector<float>& capture, size_t from, size_t to) {
    size_t longest = 0, run = 0;
    for (size_t f = from; f < to && 2 * f + 1 < capture.size(); ++f) {
        run = capture[2 * f] == 0 && capture[2 * f + 1] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(MusicCaptureTest, TheMenuMusicJoinsIntroAndLoopExactlyEvenWhenLeftBeforeTheLoopIsDecoded) {
    start();
    const platform::DecodedSound intro = decodeAsset("Mus_title_i");
    const platform::DecodedSound loop = decodeAsset("Mus_title");
    ASSERT_GT(intro.frameCount(), RATE);
    ASSERT_GT(loop.frameCount(), RATE);

    // The menu shows, and is left at once for a scene without music: the intro fades out where it was.
    Music::playMusic(MENU_INTRO, MENU_LOOP);
    Music::playMusic(0, 0);
    for (int i = 0; i < 40; ++i) frame(false);
    ASSERT_FALSE(Music::record(MENU_INTRO, MENU_LOOP)->playing);
    EXPECT_FALSE(device->decoded(*Sounder::getSound(MENU_LOOP))) << "the loop is still decoding in the background";

    // Back in the menu: the intro resumes, and the loop follows it and itself without a gap.
    const size_t resumedAt = capturedFrames();
    Music::playMusic(MENU_INTRO, MENU_LOOP);
    captureUntil(resumedAt + intro.frameCount() + loop.frameCount() + RATE);

    const std::vector<float> samples = capture(0);
    const std::optional<size_t> join = find(samples, loop, resumedAt, 4096);
    ASSERT_TRUE(join) << "the loop's start is in the capture";
    const size_t tail = 8192;
    ASSERT_GT(*join, resumedAt + tail) << "the intro played on before the join";
    for (size_t i = 0; i < 2 * tail; ++i) {
        ASSERT_EQ(samples[2 * (*join - tail) + i], intro.sample(intro.samples.size() - 2 * tail + i))
            << "the intro's last " << tail << " frames lead right into the loop (frame " << i / 2 << ")";
    }
    EXPECT_LT(longestSilence(samples, *join - tail, *join + tail), 32u) << "no digital silence at the join";
    for (size_t i = 0; i < 2 * loop.frameCount(); ++i) {
        ASSERT_EQ(samples[2 * *join + i], loop.sample(i)) << "the loop plays whole, frame " << i / 2;
    }
    const std::optional<size_t> repeat = find(samples, loop, *join + 1, 4096);
    ASSERT_TRUE(repeat);
    EXPECT_EQ(*repeat - *join, loop.frameCount()) << "the loop repeats at exactly its length";
    EXPECT_LT(longestSilence(samples, *repeat - tail, *repeat + tail), 32u);
}

TEST_F(MusicCaptureTest, ANanMusicVolumeInTheStoreGivesAFiniteMixAtTheDefaultLevel) {
    start(R"({"MUSVOL": {"k": "n", "v": "nan"}, "FXVOL": {"k": "n", "v": "nan"}})");
    const platform::DecodedSound intro = decodeAsset("Mus_title_i");
    const size_t startedAt = capturedFrames();
    Music::playMusic(MENU_INTRO, MENU_LOOP);
    Sounder::snd(EXPLODE);
    captureUntil(startedAt + intro.frameCount() / 2);

    const std::vector<float> samples = capture(startedAt);
    float peak = 0;
    for (float sample : samples) {
        ASSERT_TRUE(std::isfinite(sample));
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_GT(peak, 0.3f) << "music and effect play at the default volume, not muted";
}

}  // namespace
