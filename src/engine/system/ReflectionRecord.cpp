/*
 * Turns one XML element into a record; a field without a type gets -1, a code for which parseVal
 * returns an empty Value.
 */
#include "engine/system/ReflectionRecord.h"

#include <pugixml.hpp>

namespace engine::system {

ReflectionRecord ReflectionRecord::fromXML(const pugi::xml_node& classNode) {
    ReflectionRecord record;
    record.classID = classNode.attribute("id").as_int();
    for (pugi::xml_node field : classNode.children("field"))
        record.fields[field.attribute("name").value()] = field.attribute("type").as_int(-1);
    return record;
}

}  // namespace engine::system
