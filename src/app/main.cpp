// The game binary: reads the command line, picks the platform and starts the entry object.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "Main_exec.h"
#include "engine/StateDump.h"
#include "engine/system/Random.h"
#include "platform/HostFactory.h"
#include "platform/Options.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

int main(int argc, char** argv) {
    platform::Options options;
    try {
        options = platform::parseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "pinata-pummel: %s\n\n%s", e.what(), platform::usageText().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(platform::usageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::fputs(platform::versionText().c_str(), stdout);
        return 0;
    }
    engine::system::Random::seed(options.seed);
    try {
        auto host = platform::createHost(options);
        Main_exec game(*host);
#ifdef __EMSCRIPTEN__
        // The page's test hook reads what --dump-state writes.
        platform::WebPage::setStateSource([] { return engine::StateDump::toJson(); });
#endif
        int code = host->run(game);
        if (!options.dumpState.empty() && !platform::writeTextFile(options.dumpState, engine::StateDump::toJson())) {
            std::fprintf(stderr, "pinata-pummel: cannot write %s\n", options.dumpState.c_str());
            return 1;
        }
#ifndef PP_FULL_TEARDOWN
        // The exit sequence has saved the game: what is left is freeing memory and closing the window, the
        // context and the devices, which the system does at once when the process ends. Sanitizer builds
        // tear everything down, so their leak check sees every allocation.
        std::fflush(nullptr);
        std::_Exit(code);
#endif
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pinata-pummel: %s\n", e.what());
        return 1;
    }
}
