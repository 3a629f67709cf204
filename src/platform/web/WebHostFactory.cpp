// The browser build's host factory: every run is the page's.
#include "platform/FileIo.h"
#include "platform/HostFactory.h"
#include "platform/web/WebHost.h"

namespace platform {

std::unique_ptr<Host> createHost(const Options& options) { return std::make_unique<WebHost>(options); }

bool writeTextFile(const std::string& path, const std::string& text) { return writeFileAtomically(path, text); }

}  // namespace platform
