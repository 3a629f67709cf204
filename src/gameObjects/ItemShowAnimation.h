#pragma once
// The entrance animation of a shop item in the gameplay scene.

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class ShopItem;

class ItemShowAnimation : public engine::MDisplayObjectContainer {
public:
    // Takes the item's place and holds the item in its inner container while it plays.
    void applyTo(ShopItem* item);
    // Puts the item back where the animation stands; called by the animation's timeline.
    void finish();

    void newPreConstruction() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<ItemShowAnimation>& b);

private:
    ShopItem* item_ = nullptr;
    engine::MDisplayObjectContainer* inner_ = nullptr;
};

}  // namespace gameObjects
