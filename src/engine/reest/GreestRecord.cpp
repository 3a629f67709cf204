/*
 * Fills a registry record, reads its class and writes it out as XML.
 */
#include "engine/reest/GreestRecord.h"

#include "engine/system/StringBuilder.h"

namespace engine::reest {

void GreestRecord::init(const std::string& name, unsigned int recordId) {
    className = name;
    id = recordId;
}

const system::ClassInfo* GreestRecord::cls() const {
    const auto* found = std::get_if<const system::ClassInfo*>(&c);
    // get_if gives null for any other alternative, so pictures, sounds and unresolved names all
    // return null.
    return found ? *found : nullptr;
}

void GreestRecord::toXML(system::StringBuilder& out) const {
    out.append("\t<item cn=\"");
    out.appendXmlEscaped(className);
    out.appendFormat("\" id=\"{0}\"", id);
    // The pivot is written with the rectangle only, matching Reest::fromXML, which reads it only
    // then.
    if (rect) {
        out.appendFormat(" x=\"{0}\" y=\"{1}\" w=\"{2}\" h=\"{3}\" mx=\"{4}\" my=\"{5}\"", rect->x, rect->y,
                         rect->width, rect->height, midX, midY);
    }
    out.append("/>\n");
}

}  // namespace engine::reest
