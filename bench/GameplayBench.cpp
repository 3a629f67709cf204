// The worst moment of play: a pinata bursting into about 300 candies, 35 stars and its falling pieces, at
// 1280 x 720 on the real game data and pictures (Mesa llvmpipe through SDL's offscreen driver). Logic tick
// and draw are timed apart, per display frame, with the heap allocations counted once warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Main_exec.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MFillSprite.h"
#include "engine/MStage.h"
#include "engine/MSprite.h"
#include "engine/MTextField.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "platform/HostFactory.h"
#include "platform/PngWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using gameObjects::scenes::GameplayScene;

constexpr int CANDIES = 300;
// Ticks after a burst over which the tick is measured; the candy is still in the air.
constexpr int BURST_TICKS = 24;
constexpr int SETTLE_TICKS = 400;

std::unique_ptr<platform::Host> host;
std::unique_ptr<Main_exec> game;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int drawables(const engine::MDisplayObject* node) {
    if (!node->visible) return 0;
    int n = 0;
    if (const auto* s = dynamic_cast<const engine::MSprite*>(node)) n += s->animation != 0 ? 1 : 0;
    if (dynamic_cast<const engine::MTextField*>(node)) n += 1;
    if (const auto* box = dynamic_cast<const engine::MDisplayObjectContainer*>(node))
        for (const engine::MDisplayObject* c : box->childrens) n += drawables(c);
    return n;
}

// Screen pixels the drawables of the tree shade: the drawn part of each picture's quad (its ink; for a fill,
// the part that can show colour), scaled onto the screen. Text is left out.
double shadedPixels(const engine::MDisplayObject* node) {
    if (!node->visible) return 0;
    double n = 0;
    const auto* s = dynamic_cast<const engine::MSprite*>(node);
    if (s && s->currentPic && s->currentPic->t && !s->outOfScreen()) {
        const float* ink = s->currentPic->ink;
        float part[4] = {ink[0], ink[1], ink[2] - ink[0], ink[3] - ink[1]};
        if (const auto* fill = dynamic_cast<const engine::MFillSprite*>(node)) fill->drawnPart(part);
        n += 4 * std::abs(s->w_Global * s->h_Global) * s->scale_Global * s->scale_Global *
             engine::MEngine::sizeMultiplierX * engine::MEngine::sizeMultiplierY * part[2] * part[3];
    }
    if (const auto* box = dynamic_cast<const engine::MDisplayObjectContainer*>(node))
        for (const engine::MDisplayObject* c : box->childrens) n += shadedPixels(c);
    return n;
}

// A fresh pinata of level 1 at rest with the candy of many hits around it, killed by one more blow: the
// ring, the pieces, the stars, the shake and the slow motion follow as in play.
int candiesInFlight() {
    int n = 0;
    for (engine::MDisplayObject* o : gameObjects::game.instance->handLayer->childrens)
        n += dynamic_cast<gameObjects::Candy*>(o) ? 1 : 0;
    return n;
}

gameObjects::Pinata* freshPinata() {
    GameplayScene* scene = gameObjects::game.instance;
    scene->removePinata();
    auto* p = dynamic_cast<gameObjects::Pinata*>(engine::Lib::loadObject("pinata_1"));
    scene->pinataLayer->x = 410;
    scene->pinataLayer->addChild(p);
    gameObjects::game.pinata = p;
    engine::MStage::updateGlobal();
    return p;
}

void burst() {
    gameObjects::Pinata* p = freshPinata();
    // The candy of a run of strong hits still in the air, as the last blow lands: throws of 15 each way.
    const int ring = static_cast<int>(std::sqrt(static_cast<double>(p->HP)));
    for (int i = 0; candiesInFlight() + ring + 15 < CANDIES; ++i)
        gameObjects::Candy::spawn(15, p->x_Global, p->y_Global, std::cos(i * 0.7) * 10, std::sin(i * 0.7) * 10 - 4);
    p->damage(p->curHP, p->x_Global, p->y_Global, 4, -6);
    GameplayScene::splash(410, 200);
    engine::MStage::updateGlobal();
}

// Plays on until the candy, stars and pieces of the last burst are gone, with an empty bag again; a living
// pinata keeps the next level from coming.
void settle() {
    freshPinata();
    for (int i = 0; i < SETTLE_TICKS && (candiesInFlight() > 0 || i < 120); ++i) engine::MStage::updateGlobal();
    gameObjects::game.gold = 0;
}

void startGame() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Options options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    options.ticks = 40;
    const auto saves = std::filesystem::temp_directory_path() / "pp-gameplay-bench";
    std::filesystem::remove_all(saves);
    options.saveDir = saves.string();
    host = platform::createHost(options);
    game = std::make_unique<Main_exec>(*host);
    host->run(*game);
    GameplayScene::startNewGame();
    for (int i = 0; i < 320; ++i) engine::MStage::updateGlobal();
    // Warm the pools and the textures with a few bursts.
    for (int round = 0; round < 8; ++round) {
        burst();
        for (int i = 0; i < BURST_TICKS; ++i) engine::MStage::updateGlobal();
        engine::MStage::renderGlobal();
        settle();
    }
    if (shadedPixels(engine::MStage::currentScene) == 0) {
        std::fprintf(stderr, "GameplayBench: no pictures to draw; build the pictures target first\n");
        std::exit(1);
    }
}

void BM_BurstTick(benchmark::State& state) {
    long allocated = 0;
    long frames = 0;
    int since = BURST_TICKS;
    int most = 0;
    for (auto _ : state) {
        if (since == BURST_TICKS) {
            state.PauseTiming();
            settle();
            burst();
            state.ResumeTiming();
            since = 0;
        }
        const long before = bench::heapAllocations();
        const Clock::time_point start = Clock::now();
        engine::MStage::updateGlobal();
        state.SetIterationTime(msSince(start) / 1000);
        allocated += bench::heapAllocations() - before;
        ++frames;
        ++since;
        most = std::max(most, drawables(engine::MStage::currentScene));
    }
    state.counters["most_drawables"] = most;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Draws the frame as it stands, again and again. A headless present waits until llvmpipe has finished the
// frame, so the time is the whole draw; the CPU time of this thread is the part more cores cannot shorten.
void measureDraw(benchmark::State& state, const char* scene) {
    long allocated = 0;
    long frames = 0;
    double cpu = 0;
    for (auto _ : state) {
        const long before = bench::heapAllocations();
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuMs();
        engine::MStage::renderGlobal();
        cpu += threadCpuMs() - cpuStart;
        state.SetIterationTime(msSince(start) / 1000);
        allocated += bench::heapAllocations() - before;
        ++frames;
    }
    const double pixels = shadedPixels(engine::MStage::currentScene);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["submit_cpu_ms"] = cpu / static_cast<double>(frames);
    state.counters["drawables"] = drawables(engine::MStage::currentScene);
    state.counters["candies"] = candiesInFlight();
    state.counters["shaded_Mpx"] = pixels / 1e6;
    if (const char* path = std::getenv("PP_BENCH_SHOT")) {
        // The frame as drawn, written to <PP_BENCH_SHOT><scene>.png, for a look or a compare between builds.
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (host->gpu().readPixels(w, h, rgba))
            platform::PngWriter::write(std::string(path) + scene + ".png", w, h, rgba);
    }
}

// The same scene with a pinata hanging still and nothing in the air: what the backgrounds and the rest cost.
void BM_QuietDraw(benchmark::State& state) {
    settle();
    measureDraw(state, "quiet");
}

void BM_BurstDraw(benchmark::State& state) {
    settle();
    burst();
    for (int i = 0; i < 6; ++i) engine::MStage::updateGlobal();
    measureDraw(state, "burst");
}

BENCHMARK(BM_BurstTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(BURST_TICKS * 40);
BENCHMARK(BM_QuietDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_BurstDraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    startGame();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    game.reset();
    host.reset();
    return 0;
}
