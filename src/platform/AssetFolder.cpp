#include "platform/AssetFolder.h"

#include <filesystem>

namespace platform {

std::string assetFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path binaryFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path beside = binaryFolder / "assets";
    if (fs::is_directory(beside, error)) return beside.string();
    return (binaryFolder.parent_path() / "share" / "pinata-pummel" / "assets").string();
}

}  // namespace platform
