#pragma once

#include <string>

namespace platform {

// The folder of the baked pictures, the sounds and the icons: assets/ next to the binary in a build tree,
// or <prefix>/share/pinata-pummel/assets for a binary installed in <prefix>/bin.
std::string assetFolder();

}  // namespace platform
