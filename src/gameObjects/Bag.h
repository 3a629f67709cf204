#pragma once
// The container at the bottom of the screen that catches candy and caps the gold.

#include <cstdint>

#include "engine/system/ClassBuilder.h"
#include "engine/system/Rect.h"
#include "gameObjects/ShopItem.h"

namespace gameObjects {

class Bag : public ShopItem {
public:
    // ---- data fields

    // The largest gold the bag holds.
    int32_t volume = 0;

    // The opening, relative to the bag's origin.
    engine::system::Rect bagRect;

    void newPreConstruction() override;

    static void describe(engine::system::ClassBuilder<Bag>& b);
};

}  // namespace gameObjects
