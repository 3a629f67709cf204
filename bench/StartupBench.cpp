// Start-up and the menu frame, measured on the real game binary: process start to the first main-menu frame,
// split by phase from the game's "start-up:" debug lines (each timed as it arrives), headless and, with a
// display (xvfb-run -a), in a window; the cost of one menu frame on llvmpipe with all cores and with one
// thread; with PP_PEER naming a peer program (bench/build-peer makes SDL's testsprite2), the peer's first
// frame for the ratio; the peak memory of a 3,000-frame headless run. Each figure stands next to the one
// measured before this work. PP_GAME names another
// build of the game to time instead of this one; PP_BEFORE names a build from before a change, timed between
// the game's runs and printed beside them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RUNS = 9;

struct Run {
    // Milliseconds from the spawn to each line's arrival, by line.
    std::map<std::string, double> lines;
    double exitMs = 0;
    bool ok = false;  // exited with 0, or stopped as asked
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::string> environment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

// The strings as the null-terminated array posix_spawn takes; they must outlive it.
std::vector<char*> nullTerminated(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Runs the program with its standard error on a pipe; `stopLine` set, the program gets SIGTERM once that line
// has arrived.
Run spawnTimed(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& stopLine = "") {
    Run run;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = nullTerminated(args), envp = nullTerminated(env);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    std::string pending;
    char buffer[4096];
    bool stopped = false;
    for (;;) {
        pollfd fd{pipeEnds[0], POLLIN, 0};
        if (poll(&fd, 1, 20000) <= 0) break;  // a run that hangs is ended below
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        const double at = msSince(start);
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            run.lines.emplace(line, at);
            if (!stopped && !stopLine.empty() && line == stopLine) {
                kill(pid, SIGTERM);
                stopped = true;
            }
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    run.exitMs = msSince(start);
    run.ok = stopped || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const std::string FIRST_FRAME = "start-up: first frame drawn";

struct Phase {
    const char* what;
    const char* endLine;  // the line that ends it; the exit ends the last one
    const char* before;   // the figure from before, as measured when the work was planned
};

const Phase PHASES[] = {
    {"window and context", "start-up: host ready", "about 50 ms"},
    {"settle frames (title card)", "start-up: context delivered", "121 ms in glClear over 13 paints"},
    {"data (the wait for its worker)", "start-up: data read", "50 ms with textures and fonts"},
    {"textures", "start-up: textures built", ""},
    {"sounds", "start-up: sounds ready", ""},
    {"fonts", "start-up: fonts ready", ""},
    {"first scene and first music", "start-up: first scene shown", "106 ms decoding the menu loop"},
    {"first frame", "start-up: first frame drawn", "about 10 frames of fade-in"},
};

// Median length of a phase over the runs, and the median time at its end.
std::pair<double, double> phaseMedians(const std::vector<Run>& runs, const Phase& phase) {
    std::vector<double> lengths, ends;
    for (const Run& run : runs) {
        auto end = run.lines.find(phase.endLine);
        if (end == run.lines.end()) continue;
        double start = 0;
        if (&phase != PHASES) {
            auto begin = run.lines.find((&phase - 1)->endLine);
            if (begin == run.lines.end()) continue;
            start = begin->second;
        }
        lengths.push_back(end->second - start);
        ends.push_back(end->second);
    }
    return {median(lengths), median(ends)};
}

double medianExit(const std::vector<Run>& runs) {
    std::vector<double> exits;
    for (const Run& run : runs) exits.push_back(run.exitMs);
    return median(exits);
}

// The game's runs, and those of the build from before when there is one.
struct Series {
    std::vector<Run> game;
    std::vector<Run> before;
    std::vector<double> peer;
};

// Median of each phase over the runs; returns the median time to the first menu frame.
double printStartup(const char* title, const Series& series, const char* firstFrameBefore) {
    const std::vector<Run>& runs = series.game;
    const bool withBefore = !series.before.empty();
    const auto failed = std::count_if(runs.begin(), runs.end(), [](const Run& r) { return !r.ok; }) +
                        std::count_if(series.before.begin(), series.before.end(), [](const Run& r) { return !r.ok; });
    std::printf("\n%s, median of %zu runs%s\n", title, runs.size(), failed ? " (some runs failed)" : "");
    std::printf("  %-34s %10s %12s   %s\n", "phase", "ms", withBefore ? "PP_BEFORE" : "", "before");
    double lastEnd = 0, lastEndBefore = 0;
    for (const Phase& phase : PHASES) {
        const auto [length, end] = phaseMedians(runs, phase);
        lastEnd = end;
        if (withBefore) {
            const auto [lengthBefore, endBefore] = phaseMedians(series.before, phase);
            lastEndBefore = endBefore;
            std::printf("  %-34s %10.1f %12.1f   %s\n", phase.what, length, lengthBefore, phase.before);
        } else {
            std::printf("  %-34s %10.1f %12s   %s\n", phase.what, length, "", phase.before);
        }
    }
    if (withBefore)
        std::printf("  %-34s %10.1f %12.1f   %s\n", "process start to first menu frame", lastEnd, lastEndBefore,
                    firstFrameBefore);
    else
        std::printf("  %-34s %10.1f %12s   %s\n", "process start to first menu frame", lastEnd, "", firstFrameBefore);
    return lastEnd;
}

// PP_GAME may name another build of the game to time.
std::string gameBinary() {
    const char* other = std::getenv("PP_GAME");
    return other ? other : PP_GAME_BINARY;
}

std::vector<std::string> gameArgs(const std::string& saveDir, bool headless, long ticks,
                                  const std::string& binary = gameBinary()) {
    std::vector<std::string> args = {binary, "--debug", "--save-dir", saveDir};
    if (headless) args.insert(args.end(), {"--headless", "--ticks", std::to_string(ticks)});
    return args;
}

// Milliseconds to the peer's first frame, none when it showed none.
std::optional<double> peerFirstFrame(const std::string& peer, bool headless) {
    std::vector<std::string> env = environment({{"LD_PRELOAD", PP_FIRST_PRESENT_SHIM},
                                                {"SDL_VIDEODRIVER", headless ? std::optional<std::string>("offscreen")
                                                                             : std::nullopt}});
    Run run = spawnTimed({peer, "--renderer", "opengles2"}, env);
    auto line = run.lines.find("first present");
    if (line == run.lines.end()) return std::nullopt;
    return line->second;
}

// The game's runs with the peer's and the build from before's between them, so all meet the same load on the
// machine. `before` empty, there is no build from before.
Series measure(const std::vector<std::string>& args, const std::vector<std::string>& before,
               const std::vector<std::string>& env, const std::string& stopLine, const char* peer, bool headless) {
    Series series;
    for (int i = 0; i < RUNS; ++i) {
        series.game.push_back(spawnTimed(args, env, stopLine));
        if (!before.empty()) series.before.push_back(spawnTimed(before, env, stopLine));
        if (!peer) continue;
        if (auto first = peerFirstFrame(peer, headless)) series.peer.push_back(*first);
    }
    return series;
}

void printPeer(const Series& series, double gameMs, double beforeMs, const char* before) {
    if (series.peer.empty()) return;
    const double peer = median(series.peer);
    std::printf("  %-34s %10.1f %12s   %s\n", "peer's first frame", peer, "", before);
    if (series.before.empty())
        std::printf("  %-34s %10.2f %12s   3.4 before\n", "game / peer", gameMs / peer, "");
    else
        std::printf("  %-34s %10.2f %12.2f   3.4 before\n", "game / peer", gameMs / peer, beforeMs / peer);
}

// Milliseconds per display frame on the main menu: the difference of a short and a long headless run.
double menuFrameMs(const std::string& saveDir, const std::vector<std::string>& env) {
    constexpr long SHORT = 60, LONG = 360;
    std::vector<double> shortRuns, longRuns;
    for (int i = 0; i < 3; ++i) {
        shortRuns.push_back(spawnTimed(gameArgs(saveDir, true, SHORT), env).exitMs);
        longRuns.push_back(spawnTimed(gameArgs(saveDir, true, LONG), env).exitMs);
    }
    return (median(longRuns) - median(shortRuns)) / (LONG - SHORT);
}

// The peak resident memory of a run in KiB, from the kernel's count for the child; -1 when it failed.
long peakKiB(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = nullTerminated(args), envp = nullTerminated(env);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "pp-startup-bench";
    std::filesystem::create_directories(saveDir);
    const std::map<std::string, std::optional<std::string>> headlessEnv = {{"SDL_VIDEODRIVER", "offscreen"},
                                                                           {"SDL_AUDIODRIVER", "dummy"}};

    const char* peer = std::getenv("PP_PEER");
    if (peer) std::printf("Peer: %s --renderer opengles2, timed to its first present\n", peer);
    else std::printf("Peer: set PP_PEER to a testsprite2 binary (bench/build-peer) for the ratio\n");

    const char* before = std::getenv("PP_BEFORE");
    auto beforeArgs = [&](bool headless, long ticks) {
        return before ? gameArgs(saveDir, headless, ticks, before) : std::vector<std::string>();
    };
    const Series headless =
        measure(gameArgs(saveDir, true, 21), beforeArgs(true, 21), environment(headlessEnv), "", peer, true);
    printStartup("Start-up headless (--ticks 21)", headless, "349 ms");
    const double headlessExit = medianExit(headless.game), headlessExitBefore = medianExit(headless.before);
    if (before)
        std::printf("  %-34s %10.1f %12.1f   %s\n", "process start to frame 21 and exit", headlessExit,
                    headlessExitBefore, "370 ms");
    else
        std::printf("  %-34s %10.1f %12s   %s\n", "process start to frame 21 and exit", headlessExit, "", "370 ms");
    printPeer(headless, headlessExit, headlessExitBefore, "110 ms");

    if (std::getenv("DISPLAY")) {
        const Series window =
            measure(gameArgs(saveDir, false, 0), beforeArgs(false, 0),
                    environment({{"SDL_VIDEODRIVER", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}}), FIRST_FRAME, peer,
                    false);
        const double firstFrame = printStartup("Start-up in a window", window, "657-670 ms");
        printPeer(window, firstFrame, phaseMedians(window.before, PHASES[std::size(PHASES) - 1]).second, "197 ms");
    } else {
        std::printf("\nStart-up in a window: no DISPLAY (run under xvfb-run -a)\n");
    }

    std::printf("\nMain menu frame at 1280x720 on llvmpipe (update, draw, paced present), headless\n");
    std::printf("  %-34s %10.2f ms   before: 59.9 M instructions, 40.2 M of them the background fill\n",
                "all cores", menuFrameMs(saveDir, environment(headlessEnv)));
    auto oneThread = headlessEnv;
    oneThread.emplace("LP_NUM_THREADS", std::string("1"));
    std::printf("  %-34s %10.2f ms\n", "LP_NUM_THREADS=1", menuFrameMs(saveDir, environment(oneThread)));

    constexpr long LONG_RUN = 3000;
    const long peak = peakKiB(gameArgs(saveDir, true, LONG_RUN), environment(headlessEnv));
    std::printf("\nHeadless run of %ld frames\n  %-34s %10.1f MiB   before: 1.58 GB after 5,000 frames\n", LONG_RUN,
                "peak resident memory", peak / 1024.0);
    std::filesystem::remove_all(saveDir);
    return 0;
}
