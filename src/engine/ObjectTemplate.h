#pragma once
// The parsed form of one library node: its class, field values and child templates.

#include <string>
#include <utility>
#include <vector>

#include "engine/system/Value.h"

namespace engine {

namespace system {
class ClassInfo;
}

struct ObjectTemplate {
    system::ClassInfo* cls = nullptr;
    std::vector<std::pair<std::string, system::Value>> fields;
    std::vector<ObjectTemplate> children;
    // The node's `tl` and `tm` texts as written, line breaks kept; empty when the node has none.
    std::string timeline;
    std::string tileMap;

    bool operator==(const ObjectTemplate&) const = default;
};

}  // namespace engine
