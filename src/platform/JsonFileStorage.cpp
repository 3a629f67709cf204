/*
 * Hands out stores by name, creating each on first use and keeping it, so later calls with the
 * same name share one object.
 */
#include "platform/JsonFileStorage.h"

#include <filesystem>
#include <stdexcept>

namespace platform {

JsonFileStorage::JsonFileStorage(std::string folder, JsonFileStore::DebugSink debug)
    : folder_(std::move(folder)), debug_(std::move(debug)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) debug_("storage: cannot create " + folder_ + ": " + error.message());
}

KeyValueStore& JsonFileStorage::open(const std::string& name) {
    // The explicit length of 3 keeps the NUL in the set of refused characters; without it the
    // string would end before the NUL.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        throw std::invalid_argument("storage: bad store name \"" + name + "\"");
    }
    auto& store = stores_[name];
    if (!store)
        store = std::make_unique<JsonFileStore>((std::filesystem::path(folder_) / (name + ".json")).string(), debug_);
    return *store;
}

}  // namespace platform
