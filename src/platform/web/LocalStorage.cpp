/*
 * Hands out named stores, making each on its first open and returning the same object for that
 * name afterwards.
 */
#include "platform/web/LocalStorage.h"

#include <stdexcept>

namespace platform {

KeyValueStore& LocalStorage::open(const std::string& name) {
    // The explicit length 3 keeps the NUL character in the refused set; as a plain C string it
    // would end before it.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        throw std::invalid_argument("storage: bad store name \"" + name + "\"");
    }
    auto& store = stores_[name];
    if (!store) store = std::make_unique<LocalStorageStore>(name, debug_);
    return *store;
}

}  // namespace platform
