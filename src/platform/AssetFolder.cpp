/*
 * Resolves the running binary's path through /proc and looks for the assets relative to it.
 */
#include "platform/AssetFolder.h"

#include <filesystem>

namespace platform {

std::string assetFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path binaryFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path beside = binaryFolder / "assets";
    if (fs::is_directory(beside, error)) return beside.string();
    // Folds the joined path as text only, without checking that it exists.
    return (binaryFolder / PP_ASSETS_FROM_BINARY).lexically_normal().string();
}

}  // namespace platform
