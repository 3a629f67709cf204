// The game as a player meets it: the real binary's start-up, the menu, NEW GAME and swipes through the first two
// pinatas, headless on the GL device at 1230 x 720 (Mesa llvmpipe through SDL's offscreen driver). Every display
// frame's ticks, draw and the rest of the frame (input, sound, timers) are measured apart on the main thread: CPU
// time and heap allocations. Prints the median, p99 and maximum of each, the frames that allocate after the first
// 60 of play, and the worst of them. PLAYBENCH_TRACE=1 also prints the call stacks of those allocations;
// PLAYBENCH_SAVE=FILE starts from that saved game and PLAYBENCH_SWIPES=N swipes N times instead of 260.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Main_exec.h"
#include "engine/MEngine.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "platform/HostFactory.h"

namespace {

using engine::MEngine;
using gameObjects::scenes::GameplayScene;
namespace fs = std::filesystem;

// At 1230 x 720 a design unit is 1.5 pixels. PLAY is pressed on the menu at frame 60; the first pinata has slid
// in by frame 345.
constexpr double UNIT = 1.5;
constexpr int MENU_PRESS = 60, PLAY_X = 330, MENU_BUTTONS_Y = 310;
constexpr int ARRIVED = 345;
// Swipes across the body at 46 units a frame, as a quick hand does; the first pinata takes about 40, the
// second about twice that with the pauses of a spasm.
const int SWIPES = std::getenv("PLAYBENCH_SWIPES") ? std::atoi(std::getenv("PLAYBENCH_SWIPES")) : 260;
constexpr int AFTER = 120;
// Frames of play before which allocations are warm-up.
constexpr int WARM_FRAMES = 60;

struct Part {
    double cpuMs = 0;
    long allocations = 0;
};

struct Frame {
    Part ticks, draw, rest;
    int level = 0;
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::vector<Frame> frames;
double markCpu = 0;
long markAllocations = 0;
bool measuring = false;
bool tracing = false;

Part sinceMark() {
    const double cpu = threadCpuMs();
    const long allocations = bench::threadHeapAllocations();
    Part part{cpu - markCpu, allocations - markAllocations};
    markCpu = cpu;
    markAllocations = allocations;
    return part;
}

void onPhase(MEngine::FramePhase phase) {
    switch (phase) {
    case MEngine::FramePhase::TicksBegin: {
        const Part rest = sinceMark();
        if (measuring && !frames.empty()) frames.back().rest = rest;
        frames.emplace_back();
        // Play starts a few frames before ARRIVED; frames before it are left out when the stacks are printed.
        const long index = static_cast<long>(frames.size()) - 1;
        bench::traceAllocations(tracing && index >= ARRIVED - WARM_FRAMES, index);
        break;
    }
    case MEngine::FramePhase::DrawBegin: frames.back().ticks = sinceMark(); break;
    case MEngine::FramePhase::DrawEnd:
        frames.back().draw = sinceMark();
        frames.back().level = gameObjects::game.currentLevel;
        break;
    }
    measuring = true;
}

std::string writeScript(const fs::path& dir) {
    const fs::path path = dir / "input.txt";
    std::ofstream script(path);
    auto px = [](int units) { return static_cast<int>(units * UNIT); };
    script << MENU_PRESS << " down " << px(PLAY_X) << ' ' << px(MENU_BUTTONS_Y) << '\n'
           << MENU_PRESS + 2 << " up " << px(PLAY_X) << ' ' << px(MENU_BUTTONS_Y) << '\n';
    constexpr int FROM = 250, STEP = 46, MOVES = 7, Y = 230;
    int frame = ARRIVED;
    for (int s = 0; s < SWIPES; ++s) {
        const bool back = s % 2 == 1;
        auto xAt = [&](int i) { return px(back ? FROM + STEP * (MOVES - i) : FROM + STEP * i); };
        script << frame++ << " down " << xAt(0) << ' ' << px(Y) << '\n';
        for (int i = 1; i <= MOVES; ++i) script << frame++ << " move " << xAt(i) << ' ' << px(Y) << '\n';
        script << frame++ << " up " << xAt(MOVES) << ' ' << px(Y) << '\n';
    }
    return path.string();
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

void printPart(const char* name, const std::vector<Frame>& play, Part Frame::*part) {
    std::vector<double> cpu, allocations;
    int allocating = 0;
    for (const Frame& f : play) {
        cpu.push_back((f.*part).cpuMs);
        allocations.push_back(static_cast<double>((f.*part).allocations));
        allocating += (f.*part).allocations > 0 ? 1 : 0;
    }
    std::printf("%-6s cpu_ms median %.3f p99 %.3f max %.3f   allocations median %.0f p99 %.0f max %.0f   "
                "frames_allocating %d\n",
                name, quantile(cpu, 0.5), quantile(cpu, 0.99), quantile(cpu, 1.0), quantile(allocations, 0.5),
                quantile(allocations, 0.99), quantile(allocations, 1.0), allocating);
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* trace = std::getenv("PLAYBENCH_TRACE");
    tracing = trace && *trace && std::string(trace) != "0";
    frames.reserve(ARRIVED + SWIPES * 9 + AFTER);
    const fs::path dir = fs::temp_directory_path() / "pp-play-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    if (const char* save = std::getenv("PLAYBENCH_SAVE")) fs::copy_file(save, dir / "save" / "zandreltk-1.json");

    platform::Options options;
    options.headless = true;
    options.width = 1230;
    options.height = 720;
    options.inputScript = writeScript(dir);
    options.ticks = ARRIVED + SWIPES * 9 + AFTER;
    options.saveDir = (dir / "save").string();
    std::unique_ptr<platform::Host> host = platform::createHost(options);
    auto game = std::make_unique<Main_exec>(*host);
    MEngine::framePhaseObserver = onPhase;
    const int status = host->run(*game);
    MEngine::framePhaseObserver = nullptr;
    bench::traceAllocations(false);
    const int reached = gameObjects::game.currentLevel;
    game.reset();
    host.reset();
    fs::remove_all(dir);
    if (status != 0) {
        std::fprintf(stderr, "PlayBench: the run ended with %d\n", status);
        return 1;
    }

    // Play starts when the first pinata has arrived; the frames before it are the menu and the fader.
    const size_t first = static_cast<size_t>(std::max(0, static_cast<int>(frames.size()) -
                                                             static_cast<int>(options.ticks - ARRIVED)));
    std::vector<Frame> play(frames.begin() + static_cast<long>(first), frames.end());
    std::vector<Frame> warm(play.begin() + std::min<long>(WARM_FRAMES, static_cast<long>(play.size())), play.end());
    std::printf("PlayBench: %zu frames of play at 1230x720, level %d reached (2 means the first pinata burst)\n",
                play.size(), reached);
    std::printf("after the first %d frames of play:\n", WARM_FRAMES);
    printPart("ticks", warm, &Frame::ticks);
    printPart("draw", warm, &Frame::draw);
    printPart("rest", warm, &Frame::rest);
    int allocating = 0;
    for (const Frame& f : warm) allocating += f.ticks.allocations + f.draw.allocations + f.rest.allocations > 0;
    long total = 0;
    for (const Frame& f : warm) total += f.ticks.allocations + f.draw.allocations + f.rest.allocations;
    std::printf("frames_allocating %d of %zu, allocations %ld\n", allocating, warm.size(), total);

    std::vector<size_t> worst;
    for (size_t i = 0; i < warm.size(); ++i)
        if (warm[i].ticks.allocations + warm[i].draw.allocations + warm[i].rest.allocations > 0) worst.push_back(i);
    std::sort(worst.begin(), worst.end(), [&](size_t a, size_t b) {
        auto total = [&](size_t i) { return warm[i].ticks.allocations + warm[i].draw.allocations + warm[i].rest.allocations; };
        return total(a) > total(b);
    });
    for (size_t k = 0; k < std::min<size_t>(worst.size(), 8); ++k) {
        const Frame& f = warm[worst[k]];
        std::printf("  frame %zu of play (level %d): ticks %ld, draw %ld, rest %ld allocations; ticks %.3f ms\n",
                    worst[k] + WARM_FRAMES + 1, f.level, f.ticks.allocations, f.draw.allocations,
                    f.rest.allocations, f.ticks.cpuMs);
    }
    if (tracing) {
        // Frames of play are numbered from 1, as above; the last frame's rest is the exit, which is not measured.
        const long warmEnd = static_cast<long>(first) + WARM_FRAMES;
        std::fflush(stdout);
        bench::printAllocationTraces(warmEnd, static_cast<long>(frames.size()) - 1, 1 - static_cast<long>(first));
    }
    return 0;
}
