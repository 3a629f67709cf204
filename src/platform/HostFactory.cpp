/*
 * Chooses the windowed or the headless host from a single option, and passes whole-file text
 * writes on to the atomic file writer.
 */
#include "platform/HostFactory.h"

#include "platform/FileIo.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/sdl/SdlHost.h"

namespace platform {

std::unique_ptr<Host> createHost(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessHost>(options);
    return std::make_unique<SdlHost>(options);
}

bool writeTextFile(const std::string& path, const std::string& text) { return writeFileAtomically(path, text); }

}  // namespace platform
