#include "engine/reest/GreestRecord.h"

#include <string_view>

#include "engine/system/StringBuilder.h"

namespace engine::reest {

namespace {

void appendEscaped(system::StringBuilder& out, std::string_view text) {
    size_t from = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        default: continue;
        }
        out.append(text.substr(from, i - from));
        out.append(entity);
        from = i + 1;
    }
    out.append(text.substr(from));
}

}  // namespace

void GreestRecord::init(const std::string& name, unsigned int recordId) {
    className = name;
    id = recordId;
}

const system::ClassInfo* GreestRecord::cls() const {
    const auto* found = std::get_if<const system::ClassInfo*>(&c);
    return found ? *found : nullptr;
}

void GreestRecord::toXML(system::StringBuilder& out) const {
    out.append("\t<item cn=\"");
    appendEscaped(out, className);
    out.appendFormat("\" id=\"{0}\"", id);
    if (rect) {
        out.appendFormat(" x=\"{0}\" y=\"{1}\" w=\"{2}\" h=\"{3}\" mx=\"{4}\" my=\"{5}\"", rect->x, rect->y,
                         rect->width, rect->height, midX, midY);
    }
    out.append("/>\n");
}

}  // namespace engine::reest
