#pragma once
// One named key/value store kept in the page's localStorage under `pinata-pummel/<name>`, in the text of a
// store file (JsonFileStoreFormat's), so a store reads back the same on every home of the game. localStorage
// writes at once and survives a closed tab.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace platform {

class LocalStorageStore : public KeyValueStore {
public:
    using DebugSink = std::function<void(const std::string&)>;

    // Loads the entry when it exists and keeps every value that reads; each dropped value gets a debug line. An
    // entry that is not a store in every part is copied to `<key>.corrupt-<unix time>` (never replacing an
    // earlier copy) and what was kept is written back at once. When the copy cannot be made the store is
    // read-only: flush() never writes over the entry.
    LocalStorageStore(const std::string& name, DebugSink debug);

    std::optional<StoredValue> get(const std::string& key) const override;
    void set(const std::string& key, const StoredValue& value) override;
    void remove(const std::string& key) override;
    void clear() override;
    const std::map<std::string, StoredValue>& entries() const override;
    // Writes nothing while the entry holds the text this store last read or wrote; false when the page's
    // storage refuses the write (full, or turned off).
    bool flush() override;

    static std::string keyOf(const std::string& name) { return "pinata-pummel/" + name; }

private:
    void load();
    bool setAside(const std::string& text, const std::string& problem);

    std::string key_;
    DebugSink debug_;
    std::map<std::string, StoredValue> entries_;
    bool writable_ = true;
    std::optional<std::string> written_;
};

}  // namespace platform
