#pragma once
// A strip of content larger than the screen that follows the drag and springs back at its ends.

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Rect.h"

namespace engine::achievements {

class MScrollLayer : public MSprite {
public:
    static constexpr system::Rect SCREEN_AREA{0, 0, 820, 480};

    // ---- data fields

    // The window onto the content, in the parent's coordinates.
    system::Rect visibleArea = SCREEN_AREA;
    // The extent of the content, in the layer's own coordinates.
    system::Rect fullArea = SCREEN_AREA;

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<MScrollLayer>& b);
};

}  // namespace engine::achievements
