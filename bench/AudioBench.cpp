// The audio callback's cost (one 1024-frame buffer, as the SDL device asks for) and the memory and time of
// decoding every sound of the game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/FileIo.h"
#include "platform/OggDecoder.h"

namespace {

constexpr int RATE = 44100;
constexpr int BUFFER_FRAMES = 1024;

std::shared_ptr<const platform::DecodedSound> tone(double seconds, double hz) {
    auto sound = std::make_shared<platform::DecodedSound>();
    const auto frames = static_cast<size_t>(seconds * RATE);
    for (size_t f = 0; f < frames; ++f) {
        const auto s = static_cast<float>(0.3 * std::sin(6.283185307179586 * hz * static_cast<double>(f) / RATE));
        sound->push(s, s);
    }
    return sound;
}

// Music plus effects: a long piece and `channels - 1` short ones at another rate, restarted as they end.
void BM_MixOneBuffer(benchmark::State& state) {
    const auto channels = static_cast<int>(state.range(0));
    platform::AudioMixer mixer(RATE);
    auto music = tone(120, 220);
    auto effect = std::make_shared<platform::DecodedSound>(*tone(0.4, 880));
    effect->sampleRate = 22050;
    mixer.play(music, 0, 0.8f);
    for (int i = 1; i < channels; ++i) mixer.play(effect, i * 20.0, 0.5f);
    std::vector<float> out(2 * BUFFER_FRAMES);
    for (auto _ : state) {
        mixer.mix(out.data(), BUFFER_FRAMES);
        for (size_t ended = mixer.takeEnded().size(); ended > 0; --ended) mixer.play(effect, 0, 0.5f);
        benchmark::DoNotOptimize(out.data());
    }
    // Seconds of sound mixed per second of CPU; the callback's CPU share is its inverse.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(BUFFER_FRAMES) / RATE, benchmark::Counter::kIsIterationInvariantRate);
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

}  // namespace

BENCHMARK_MAIN();
