// Feeds arbitrary text to the library readers: the field-type table, then the same bytes as both libraries.
// Whatever was read, the writer's text holds only what XML 1.0 allows and reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/EngineClasses.h"
#include "engine/Lib.h"
#include "engine/system/Utf16.h"

namespace {

void expectXml10Characters(const std::string& written) {
    for (const char c : written)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') std::abort();
    if (engine::system::Utf16::fromUtf16(engine::system::Utf16::toUtf16(written)) != written) std::abort();
    if (written.find("\xEF\xBF\xBE") != std::string::npos || written.find("\xEF\xBF\xBF") != std::string::npos)
        std::abort();
    // The only character references the writer makes are the three XML allows for white space.
    for (size_t at = written.find("&#"); at != std::string::npos; at = written.find("&#", at + 1)) {
        const std::string_view reference = std::string_view(written).substr(at, 5);
        if (!reference.starts_with("&#9;") && reference != "&#10;" && reference != "&#13;") std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = (engine::registerEngineClasses(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Lib::clear();
    try {
        engine::Lib::reflectionsFromXML(text);
    } catch (const std::runtime_error&) {
    }
    std::string objects, scenes;
    try {
        engine::Lib::fromXML("<scenes>" + text + "</scenes>", text);
        objects = engine::Lib::toObjectsXML();
        scenes = engine::Lib::toScenesXML();
    } catch (const std::runtime_error&) {
        return 0;
    }
    expectXml10Characters(objects);
    expectXml10Characters(scenes);
    engine::Lib::clear();
    engine::Lib::fromXML(scenes, objects);
    return 0;
}
