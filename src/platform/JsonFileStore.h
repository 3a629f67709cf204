#pragma once
// One named key/value store kept in one JSON file.

#include <functional>
#include <map>
#include <string>

#include "platform/Platform.h"

namespace platform {

// The file holds one object; each member is {"k": kind, "v": value} with the kinds
// "i" (int32), "n" (Number), "b" (bool) and "s" (text), so a value reads back with the kind
// it was written with. Non-finite Numbers are written as the texts "nan", "inf" and "-inf".
class JsonFileStore : public KeyValueStore {
public:
    using DebugSink = std::function<void(const std::string&)>;

    // Loads the file when it exists; a file that cannot be read as a store is renamed to
    // `<path>.corrupt-<unix time>` and the store starts empty.
    JsonFileStore(std::string path, DebugSink debug);

    std::optional<StoredValue> get(const std::string& key) const override;
    void set(const std::string& key, const StoredValue& value) override;
    void remove(const std::string& key) override;
    void clear() override;
    const std::map<std::string, StoredValue>& entries() const override;
    bool flush() override;

private:
    static std::string encode(const std::map<std::string, StoredValue>& entries);
    // Throws std::invalid_argument when the text is not a store.
    static std::map<std::string, StoredValue> decode(const std::string& text);
    void load();

    std::string path_;
    DebugSink debug_;
    std::map<std::string, StoredValue> entries_;
};

}  // namespace platform
