#pragma once
// One class of the field-type table: which fields the data may set, and the type code of each.

#include <map>
#include <string>

namespace pugi {
class xml_node;
}

namespace engine::system {

struct ReflectionRecord {
    int classID = 0;
    // Field name -> type code (ReflectionField); name order is the order fields are read and written in.
    std::map<std::string, int> fields;

    // Reads one `class` element: its `id` and its `field` children (`name`, `type`).
    static ReflectionRecord fromXML(const pugi::xml_node& classNode);
};

}  // namespace engine::system
