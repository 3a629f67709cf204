// Feeds arbitrary text to the registry reader, then resolves and writes back what it read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/reest/Reest.h"
#include "engine/system/StringBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::reest::Reest registry;
    // Every name is a picture whose bounds follow from the name, so rectangles get derived from odd sizes too.
    registry.resolver = {};
    registry.resolver.pictureBounds = [](const std::string& name) -> std::optional<platform::PictureBounds> {
        const double n = static_cast<double>(name.size());
        return platform::PictureBounds{-n * 7, n - 20, n * 31, n * 3};
    };
    try {
        registry.fromXML(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    registry.initTextureRectangleData();
    engine::system::StringBuilder out;
    for (const auto& record : registry.items)
        if (record) record->toXML(out);
    engine::reest::Reest back;
    back.fromXML("<item>" + out.toString() + "</item>");
    return 0;
}
