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

    // Keyboard steering: the left and right keys move the bag at up to KEY_SPEED units a tick, easing in
    // and out by KEY_EASE of the difference a tick, within the same limits as a drag.
    static constexpr double KEY_SPEED = 9;
    static constexpr double KEY_EASE = 0.2;
    double keySpeed() const { return keySpeed_; }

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
    void steerByKeys();

    double keySpeed_ = 0;
    std::vector<engine::MDisplayObject*> fills_;
    size_t shown_ = 0;
};

}  // namespace gameObjects
