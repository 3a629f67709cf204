#pragma once
// Named stores, each a JSON file `<name>.json` in one folder.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/JsonFileStore.h"
#include "platform/Platform.h"

namespace platform {

class JsonFileStorage : public Storage {
public:
    // Creates the folder when it is missing; a folder that cannot be created shows up as failing flushes.
    JsonFileStorage(std::string folder, JsonFileStore::DebugSink debug);

    // Throws std::invalid_argument for a name that is not a plain file name.
    KeyValueStore& open(const std::string& name) override;

private:
    std::string folder_;
    JsonFileStore::DebugSink debug_;
    std::map<std::string, std::unique_ptr<JsonFileStore>> stores_;
};

}  // namespace platform
