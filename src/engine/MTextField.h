#pragma once
// A line or a few lines of text drawn with a bitmap font.

#include <cstdint>
#include <string>

#include "engine/MDisplayObject.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MTextField : public MDisplayObject {
public:
    static constexpr int32_t LEFT = 0;
    static constexpr int32_t CENTER = 1;
    static constexpr int32_t RIGHT = 2;

    // ---- data fields
    //
    // A font unit is scaleX by scaleY design units (48 by 24 after preparation).

    // Text table key of the shown text.
    std::string translatableID;
    // LEFT, CENTER or RIGHT.
    int32_t align = CENTER;
    int32_t font = 0;
    // Letter spacing in font units; set when the field is first made and kept across reuse.
    double space = -0.08;
    // Fill colour.
    double colR = 1;
    double colG = 1;
    double colB = 1;
    // Outline colour and opacity.
    double borderR = 0;
    double borderG = 0;
    double borderB = 0;
    double borderAlpha = 1;

    void newPreConstruction() override;

    // A new GPU context: every instance's own vertex buffers are gone and are made again when needed.
    static void onContextCreated();

    static void describe(system::ClassBuilder<MTextField>& b);
};

}  // namespace engine
