#pragma once

#include <memory>
#include <string>

#include "platform/Options.h"
#include "platform/Platform.h"

namespace platform {

// The desktop host, or the headless one when options.headless is set. Throws std::invalid_argument
// for an input script that cannot be read or parsed, std::runtime_error when no window can be opened.
std::unique_ptr<Host> createHost(const Options& options);

// Writes a whole text file (the state dump); returns false on failure.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace platform
