// The container under the player's hand: its bounds for the candy, its drag and its place.
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>

#include "engine/MEngine.h"
#include "engine/MSprite.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Candy.h"

namespace gameObjects::scenes {

using engine::MEngine;

// Clamps the hand, not the container, then places the container from it. With a left limit of -50
// and an offset of 10, lo is 40, which puts the container at 50 and its left limit at 0. Should lo
// exceed hi, lo wins.
void GameplayScene::validateBagPosition(double offset) {
    Bag* bag = game.currentBag;
    engine::MSprite* hand = game.instance ? game.instance->leftHand : nullptr;
    if (!bag || !hand) return;
    const double lo = -bag->leftMovementLimit - offset;
    const double hi = engine::MEngine::W - bag->rightMovementLimit - offset;
    hand->x = std::max(lo, std::min(hi, hand->x));
    bag->x = hand->x + offset;
}

// Relies on the bounds last stored by refreshBagsBounds, widened by 20 units at the top and on
// both sides.
bool GameplayScene::pointerOverBag() {
    return MEngine::mouseY >= game.bagTopEdge - 20 && Candy::classState.bagLeftJ - 20 < MEngine::mouseX &&
           MEngine::mouseX < Candy::classState.bagRightJ + 20;
}

void GameplayScene::onMouseDown(double x, double) {
    if (!game.currentBag || !pointerOverBag()) return;
    // A container at 300 pressed at 280 stores 20, the gap between it and the pointer.
    classState.bagDragOffset = game.currentBag->x - x;
    classState.bagDragging = true;
}

}  // namespace gameObjects::scenes

namespace gameObjects {

// The bounds are copies, so they lag behind bag->x until this runs again.
void PlayField::refreshBagsBounds() {
    Bag* bag = game.currentBag;
    if (bag && game.instance && game.instance->handLayer && bag->parent == game.instance->handLayer) {
        Candy::classState.bagLeft = bag->x + bag->bagRect.x;
        Candy::classState.bagRight = bag->x + bag->bagRect.x + bag->bagRect.width;
        Candy::classState.bagLeftJ = bag->x + bag->rect.x;
        Candy::classState.bagRightJ = bag->x + bag->rect.x + bag->rect.width;
    } else {
        // With no container on the hand layer, all bounds collapse to one spot far left of the
        // screen, out of the pointer's reach.
        Candy::classState.bagLeft = Candy::classState.bagRight = Candy::classState.bagLeftJ =
            Candy::classState.bagRightJ = -1000;
    }
}

}  // namespace gameObjects
