#pragma once
// Named stores in the page's localStorage, one entry each.

#include <map>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/web/LocalStorageStore.h"

namespace platform {

class LocalStorage : public Storage {
public:
    explicit LocalStorage(LocalStorageStore::DebugSink debug) : debug_(std::move(debug)) {}

    // Throws std::invalid_argument for an empty name or one with a slash, as the desktop's file names do.
    KeyValueStore& open(const std::string& name) override;

private:
    LocalStorageStore::DebugSink debug_;
    std::map<std::string, std::unique_ptr<LocalStorageStore>> stores_;
};

}  // namespace platform
