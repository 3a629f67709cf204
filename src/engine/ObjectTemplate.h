#pragma once
// The parsed form of one library node: its class, field values and child templates.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/Value.h"
#include "engine/tween/TimeLineField.h"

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
    // `timeline` read once into tracks, shared by every copy of the template; none when it does not read.
    std::shared_ptr<const std::vector<tween::TimeLineField*>> tracks;
    // `tileMap` read once into a tile grid's cells, [column][row]; none when it does not read.
    std::shared_ptr<const std::vector<std::vector<int32_t>>> tiles;

    // The value written for a field; empty when the node has none.
    system::Value field(const std::string& name) const;
    // Whether the node builds an object of that class or of one derived from it.
    bool isA(const system::ClassInfo* kind) const;

    // The library makes the tracks from the timeline text or the text from the tracks, so the text stands for both.
    bool operator==(const ObjectTemplate& o) const {
        return cls == o.cls && fields == o.fields && children == o.children && timeline == o.timeline &&
               tileMap == o.tileMap;
    }
};

}  // namespace engine
