#pragma once
// Command-line options of the game binary.

#include <string>
#include <vector>

namespace platform {

struct Screenshot {
    long frame = 0;  // display frame, counted from 1
    std::string path;
};

struct Options {
    bool headless = false;
    bool noGpu = false;          // headless with the recording device instead of GL
    bool debug = false;
    unsigned long long seed = 1;
    long ticks = 600;            // display frames a headless run lasts
    double frameMs = 1000.0 / 60.0;
    // The design size times 1.5.
    int width = 1230;
    int height = 720;
    std::string inputScript;
    // --record: the input script this run's input is written to as it comes.
    std::string recordPath;
    std::vector<Screenshot> screenshots;
    std::string dumpState;
    std::string saveDir;
    std::string dataDir;
    bool fullscreen = false;
    // Fills the window instead of keeping the design's proportions with bars.
    bool stretch = false;
    bool showHelp = false;
    bool showVersion = false;
    // The stand-in game services' record file; empty: the desktop has no game services.
    std::string localServices;
    // The web records service (scheme and host); empty: PINATA_RECORDS_URL, else none.
    std::string recordsUrl;
    // The stand-in rewarded video is ready (also with PINATA_REWARDED_VIDEO=1).
    bool rewardedVideo = false;
};

// The largest screen a run may ask for: 8192 pixels on a side and no more pixels in all than 7680x4320.
constexpr int MAX_SCREEN_SIDE = 8192;
constexpr long long MAX_SCREEN_PIXELS = 7680LL * 4320;
// Empty when the size is allowed, else what is wrong with it.
std::string screenSizeProblem(long long width, long long height);

// The longest headless display frame, in ms: the virtual clock stays exact far beyond any run.
constexpr double MAX_FRAME_MS = 10000;

// Parses argv; throws std::invalid_argument with a message naming the bad option.
Options parseOptions(int argc, char** argv);
std::string usageText();
// "pinata-pummel " and the version.
std::string versionText();

}  // namespace platform
