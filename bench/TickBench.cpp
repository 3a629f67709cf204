// A logic tick over a scene tree, and whole display frames of the game's main menu (frame loop, tick and
// drawing on the real GL ES device): time and heap allocations per tick or frame once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "AllocationCounter.h"
#include "Main_exec.h"
#include "engine/EngineClasses.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using engine::system::ClassRegistry;

template <class T>
T* make() {
    auto* o = static_cast<T*>(ClassRegistry::get<T>()->create());
    o->newPreConstruction();
    return o;
}

// A scene of `groups` containers holding ten moving sprites each.
engine::MScene* buildScene(int groups) {
    engine::registerEngineClasses();
    auto* scene = make<engine::MScene>();
    for (int g = 0; g < groups; ++g) {
        auto* group = make<engine::MDisplayObjectContainer>();
        group->x = g;
        scene->addChild(group);
        for (int i = 0; i < 10; ++i) {
            auto* sprite = make<engine::MSprite>();
            sprite->xSpeed = 0.5;
            sprite->rSpeed = 0.01;
            group->addChild(sprite);
        }
    }
    scene->constructorInner();
    return scene;
}

void BM_SceneTick(benchmark::State& state) {
    engine::MScene* scene = buildScene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) scene->updateInner();  // warm-up
    const long before = bench::heapAllocations();
    for (auto _ : state) scene->updateInner();
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(bench::heapAllocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = static_cast<double>(state.range(0) * 11 + 1);
}
BENCHMARK(BM_SceneTick)->Arg(10)->Arg(50);

// The headless host on a clock the benchmark moves, so each display frame runs one tick and one draw.
class SteppedHost : public platform::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    double nowMs() const override { return now; }
    double now = 0;
};

// The game on that host, started once per process (the engine's state is class-wide) and brought to the main
// menu; each frame() is one display frame.
struct Game {
    std::filesystem::path saves = std::filesystem::temp_directory_path() / "pp-tick-bench";
    platform::Options options = [this] {
        platform::Options o;
        o.headless = true;
        o.saveDir = saves.string();
        return o;
    }();
    SteppedHost host{options};
    Main_exec entry{host};
    double start = 0;
    long frames = 0;

    Game() {
        entry.onStart();
        for (int i = 0; i <= engine::MEngine::SETTLE_FRAMES; ++i) entry.onDisplayFrame();
        entry.onContextCreated();
        start = host.now;
    }
    ~Game() { std::filesystem::remove_all(saves); }

    // Half a tick ahead of the logic clock, as headless runs keep it, so every frame runs one tick and draws.
    void frame() {
        host.now = start + (static_cast<double>(++frames) + 0.5) * engine::MEngine::fps_inv;
        entry.onDisplayFrame();
    }

    static Game& get() {
        static Game game;
        return game;
    }
};

// Arg 0: the main menu; 1: the trophy room, entered from it.
void BM_DisplayFrame(benchmark::State& state) {
    Game& game = Game::get();
    if (game.host.gpu().isLost()) {
        state.SkipWithError("no GL ES context");
        return;
    }
    if (state.range(0) == 1) engine::MStage::showItSceneNow("trophyRoom");
    // The scene's entrance and the first loops of its animations.
    for (int i = 0; i < 300; ++i) game.frame();
    const long before = bench::heapAllocations();
    const long drawsBefore = engine::MEngine::drawsRun();
    for (auto _ : state) game.frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::heapAllocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["draws_per_frame"] = benchmark::Counter(
        static_cast<double>(engine::MEngine::drawsRun() - drawsBefore), benchmark::Counter::kAvgIterations);
    const engine::MScene* scene = engine::MStage::currentScene;
    state.SetLabel((scene ? scene->nameInLib : std::string("no scene")) + ", 1280x720");
}
BENCHMARK(BM_DisplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
