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
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "Main_exec.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/MSprite.h"
#include "engine/MTextField.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "platform/HostFactory.h"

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

// A fresh pinata of level 1 at rest with the candy of many hits around it, killed by one more blow: the
// ring, the pieces, the stars, the shake and the slow motion follow as in play.
int candiesInFlight() {
    int n = 0;
    for (engine::MDisplayObject* o : GameplayScene::instance->handLayer->childrens)
        n += dynamic_cast<gameObjects::Candy*>(o) ? 1 : 0;
    return n;
}

gameObjects::Pinata* freshPinata() {
    GameplayScene* scene = GameplayScene::instance;
    scene->removePinata();
    auto* p = dynamic_cast<gameObjects::Pinata*>(engine::Lib::loadObject("pinata_1"));
    scene->pinataLayer->x = 410;
    scene->pinataLayer->addChild(p);
    GameplayScene::pinata = p;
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
    GameplayScene::gold = 0;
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

// Draws the frame as it stands, again and again; the readback that waits for llvmpipe is timed on a
// cleared frame and taken off.
void measureDraw(benchmark::State& state) {
    platform::GpuDevice& gpu = host->gpu();
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    gpu.readPixels(w, h, pixels);
    double readback = 0;
    for (int i = 0; i < 20; ++i) {
        gpu.clear(0, 0, 0, 1);
        gpu.readPixels(w, h, pixels);
        const Clock::time_point start = Clock::now();
        gpu.clear(0, 0, 0, 1);
        gpu.readPixels(w, h, pixels);
        readback += msSince(start) / 20;
    }
    long allocated = 0;
    long frames = 0;
    double submit = 0;
    for (auto _ : state) {
        const long before = bench::heapAllocations();
        const Clock::time_point start = Clock::now();
        engine::MStage::renderGlobal();
        submit += msSince(start);
        allocated += bench::heapAllocations() - before;
        gpu.readPixels(w, h, pixels);
        state.SetIterationTime(std::max(0.0, msSince(start) - readback) / 1000);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["submit_ms"] = submit / static_cast<double>(frames);
    state.counters["readback_ms"] = readback;
    state.counters["drawables"] = drawables(engine::MStage::currentScene);
    state.counters["candies"] = candiesInFlight();
    state.counters["width"] = w;
}

// The same scene with a pinata hanging still and nothing in the air: what the backgrounds and the rest cost.
void BM_QuietDraw(benchmark::State& state) {
    settle();
    measureDraw(state);
}

void BM_BurstDraw(benchmark::State& state) {
    settle();
    burst();
    for (int i = 0; i < 6; ++i) engine::MStage::updateGlobal();
    measureDraw(state);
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
