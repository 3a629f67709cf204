// A logic tick over a scene tree: time per tick and heap allocations per tick once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/EngineClasses.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MScene.h"
#include "engine/MSprite.h"
#include "engine/system/ClassRegistry.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    const long before = allocations.load();
    for (auto _ : state) scene->updateInner();
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = static_cast<double>(state.range(0) * 11 + 1);
}
BENCHMARK(BM_SceneTick)->Arg(10)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
