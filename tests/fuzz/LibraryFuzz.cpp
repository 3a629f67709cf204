// Feeds arbitrary text to the library readers: the field-type table, then the same bytes as both libraries.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/Lib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool registered = (engine::registerEngineClasses(), true);
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Lib::clear();
    try {
        engine::Lib::reflectionsFromXML(text);
    } catch (const std::runtime_error&) {
    }
    try {
        engine::Lib::fromXML("<scenes>" + text + "</scenes>", text);
        engine::Lib::toObjectsXML();
        engine::Lib::toScenesXML();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
