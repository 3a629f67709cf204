#pragma once
// The container at the bottom of the screen that catches candy and caps the gold.

#include <cstdint>
#include <string>
#include <vector>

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

    // ---- state
    double leftMovementLimit = 0;
    double rightMovementLimit = 0;
    // Drawn in front of the bag's content; in the game it stands in the hand layer.
    engine::MDisplayObject* front = nullptr;
    double frontX = 0;
    double frontY = 0;

    void refreshCandiesLevel();
    void arrangeFront();
    void tryas();
    void decreaseCandies();
    void emptyCandies();
    void toiletAchievement();
    void playMovieclipsIfNoShop();
    static void musicboxPush();
    void describe(engine::MDisplayObjectContainer* container,
                  const std::vector<std::string>* additionalDesc = nullptr) override;
    size_t shownFills() const { return shown_; }

    void newPreConstruction() override;
    void constructor() override;
    void update() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<Bag>& b);

private:
    std::vector<engine::MDisplayObject*> fills_;
    size_t shown_ = 0;
};

}  // namespace gameObjects
