#pragma once
// A nine-slice panel: a picture stretched to any size while its corners keep their size.

#include <cstdint>

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MSlice9 : public MDisplayObjectContainer {
public:
    // ---- data fields

    // Animation ID and the frame shown within it.
    int32_t animation = 0;
    int32_t frame = 0;

    void newPreConstruction() override;

    // A new GPU context: every instance's own vertex buffers are gone and are made again when needed.
    static void onContextCreated();

    static void describe(system::ClassBuilder<MSlice9>& b);
};

}  // namespace engine
