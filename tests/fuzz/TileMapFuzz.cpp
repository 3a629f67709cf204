// Feeds arbitrary text to the tile map reader; what reads must write back in a form that reads the same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/MTileGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::MTileGrid;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    MTileGrid::Map map;
    try {
        map = MTileGrid::mapFromXML(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = MTileGrid::mapToXML(map);
    if (MTileGrid::mapFromXML(written) != map) __builtin_trap();
    return 0;
}
