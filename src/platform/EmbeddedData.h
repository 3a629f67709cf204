#pragma once

#include <string>

namespace platform {

// The text of a data file built into the binary, or an empty text when no file of that name is built in.
std::string embeddedDataFile(const std::string& name);

}  // namespace platform
