#pragma once
// One named key/value store kept in one JSON file (the format is JsonFileStoreFormat's).

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class JsonFileStore : public KeyValueStore {
public:
    using DebugSink = std::function<void(const std::string&)>;

    // Far above any real store, which holds a few kilobytes.
    static constexpr size_t MAX_FILE_BYTES = 4 << 20;

    // Loads the file when it exists and keeps every entry that reads; each dropped entry gets a debug
    // line. A file that is not a store in every part, or cannot be read at all, is renamed to
    // `<path>.corrupt-<unix time>` (never replacing an earlier copy) and what was kept is written back
    // at once. When such a file cannot be moved aside the store is read-only: flush() never writes over it.
    JsonFileStore(std::string path, DebugSink debug);

    std::optional<StoredValue> get(const std::string& key) const override;
    void set(const std::string& key, const StoredValue& value) override;
    void remove(const std::string& key) override;
    void clear() override;
    const std::map<std::string, StoredValue>& entries() const override;
    // Writes nothing while the file is still the one this store last read or wrote, with the same text.
    bool flush() override;
    // Moves the file as it was read to `<path>.corrupt-<unix time>`, unless a copy was kept before.
    bool keepOriginal(const std::string& problem) override;

private:
    void load();
    // Moves the file aside; false (and the store read-only) when it cannot be moved.
    bool setAside(const std::string& problem);

    std::string path_;
    DebugSink debug_;
    std::map<std::string, StoredValue> entries_;
    // Entries taken out by remove(), kept for the next new keys, so a key cleared and written again (the level's
    // health, a cut piece) allocates nothing.
    std::vector<std::map<std::string, StoredValue>::node_type> spare_;
    static constexpr size_t SPARE_ROOM = 64;
    static constexpr size_t KEY_ROOM = 31;
    bool writable_ = true;
    // The file as it was read has been moved aside (damaged or repaired); it is kept only once.
    bool originalKept_ = false;
    // The file as this store last read or wrote it: its text and what stat tells of it; none while unknown.
    struct FileState {
        std::string text;
        unsigned long long inode = 0, size = 0;
        long long modifiedNs = 0;
        bool operator==(const FileState&) const = default;
    };
    std::optional<FileState> fileState(std::string text) const;
    std::optional<FileState> onDisk_;
};

}  // namespace platform
