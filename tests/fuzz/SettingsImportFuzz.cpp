// Feeds arbitrary text to the settings import; whatever it accepts must export and import again unchanged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/system/Settings.h"
#include "platform/JsonFileStorage.h"

namespace {

// The stores are never flushed here, so the folder stays empty and goes at exit.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pp-settings-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::system::Settings;
    static TempFolder folder;
    static platform::JsonFileStorage storage(folder.path, [](const std::string&) {});
    static bool opened = (Settings::init("tk-1", storage), true);
    (void)opened;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        Settings::importFromString(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string exported = Settings::extractAllToString();
    Settings::importFromString(exported);
    if (Settings::extractAllToString() != exported) abort();
    return 0;
}
