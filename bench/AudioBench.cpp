// The audio callback's cost (one 1024-frame buffer, as the SDL device asks for) and the heap allocations in it,
// and the memory and time of decoding every sound of the game.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/FileIo.h"
#include "platform/OggDecoder.h"

namespace {

constexpr int RATE = 44100;
constexpr int BUFFER_FRAMES = 1024;

std::shared_ptr<const platform::AudioClip> tone(double seconds, double hz, int rate = RATE) {
    platform::DecodedSound sound;
    sound.sampleRate = rate;
    const auto frames = static_cast<size_t>(seconds * rate);
    for (size_t f = 0; f < frames; ++f) {
        const auto s = static_cast<float>(0.3 * std::sin(6.283185307179586 * hz * static_cast<double>(f) / rate));
        sound.push(s, s);
    }
    return std::make_shared<platform::AudioClip>(sound);
}

// Music plus effects: an intro chained into a short loop, and `channels - 1` effects at another rate, restarted
// as they end. Only the mixing counts as the callback; the restarts are the main thread's.
void BM_MixOneBuffer(benchmark::State& state) {
    const auto channels = static_cast<int>(state.range(0));
    platform::AudioMixer mixer(RATE);
    auto intro = tone(0.5, 330);
    auto loop = tone(2, 220);
    auto effect = tone(0.4, 880, 22050);
    const uint32_t music = mixer.play(intro, 0, 0.8f, loop);
    for (int i = 1; i < channels; ++i) mixer.play(effect, i * 20.0, 0.5f);
    std::vector<float> out(2 * BUFFER_FRAMES);
    long callbackAllocations = 0;
    for (auto _ : state) {
        const long before = bench::heapAllocations();
        mixer.mix(out.data(), BUFFER_FRAMES);
        callbackAllocations += bench::heapAllocations() - before;
        for (uint32_t ended = mixer.takeEnd(); ended != 0; ended = mixer.takeEnd()) {
            if (ended != music) mixer.play(effect, 0, 0.5f);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of sound mixed per second of CPU; the callback's CPU share is its inverse.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(BUFFER_FRAMES) / RATE, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs_per_buffer"] =
        benchmark::Counter(static_cast<double>(callbackAllocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(4)->Arg(12)->Arg(24);

void BM_DecodeEverySound(benchmark::State& state) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PP_SOUNDS))
        if (entry.path().extension() == ".ogg") {
            std::string bytes;
            if (platform::readWholeFile(entry.path().string(), bytes)) files.push_back(std::move(bytes));
        }
    double decodedBytes = 0;
    double fileBytes = 0;
    for (auto _ : state) {
        decodedBytes = 0;
        fileBytes = 0;
        for (const std::string& bytes : files) {
            auto sound = platform::OggDecoder::decode(bytes);
            if (sound) decodedBytes += static_cast<double>(sound->samples.size() * sizeof(int16_t));
            fileBytes += static_cast<double>(bytes.size());
        }
    }
    state.counters["sounds"] = static_cast<double>(files.size());
    state.counters["decoded_MiB"] = decodedBytes / (1024 * 1024);
    state.counters["files_MiB"] = fileBytes / (1024 * 1024);
}
BENCHMARK(BM_DecodeEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

// The menu's music pair, the decoding that stands between start-up and the first menu frame.
void BM_DecodeMenuMusic(benchmark::State& state, const char* name) {
    std::string bytes;
    platform::readWholeFile(std::string(PP_SOUNDS) + "/" + name + ".ogg", bytes);
    double seconds = 0;
    for (auto _ : state) {
        auto sound = platform::OggDecoder::decode(bytes);
        seconds = sound ? sound->lengthMs() / 1000 : 0;
        benchmark::DoNotOptimize(sound);
    }
    state.counters["sound_s"] = seconds;
}
BENCHMARK_CAPTURE(BM_DecodeMenuMusic, intro, "Mus_title_i")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeMenuMusic, loop, "Mus_title")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
