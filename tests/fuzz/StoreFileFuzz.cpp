// Feeds arbitrary bytes to a store as its file on disk. Whatever is kept must be on disk at once, in a
// file that reads whole to the same entries, and must write and read back unchanged.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/JsonFileStore.h"
#include "platform/JsonFileStoreFormat.h"

namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, platform::StoredValue>;

struct TempFolder {
    fs::path path;
    TempFolder() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "pp-store-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        path = pattern;
    }
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    void empty() const {
        for (const auto& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
    }
};

bool same(const Entries& a, const Entries& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        const auto* x = std::get_if<double>(&i->second);
        const auto* y = std::get_if<double>(&j->second);
        if (x && std::isnan(*x) && std::isnan(*y)) continue;
        if (i->second != j->second) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempFolder folder;
    folder.empty();
    const std::string path = (folder.path / "s.json").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const Entries kept = platform::JsonFileStore(path, [](const std::string&) {}).entries();
    int linesAgain = 0;
    const Entries again = platform::JsonFileStore(path, [&](const std::string&) { ++linesAgain; }).entries();
    if (linesAgain != 0 || !same(kept, again)) abort();

    // Texts that are not UTF-8 are written with replacement characters, so their second round must hold.
    const platform::JsonFileStoreFormat::Decoded written =
        platform::JsonFileStoreFormat::decode(platform::JsonFileStoreFormat::encode(kept));
    if (!written.whole) abort();
    const std::string text = platform::JsonFileStoreFormat::encode(written.entries);
    if (platform::JsonFileStoreFormat::encode(platform::JsonFileStoreFormat::decode(text).entries) != text) abort();
    return 0;
}
