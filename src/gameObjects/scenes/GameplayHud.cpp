// The bars, the shop's alert and the left hand over the scene.
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>

#include "Dance.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/MSprite.h"
#include "engine/system/Helpers.h"
#include "engine/system/Keys.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/ShopCatalogue.h"

namespace gameObjects::scenes {

using engine::MEngine;

namespace {

// A bar of the scene filled to `share`: its picture grows up from its foot.
void fill(engine::MSprite& bar, double share) {
    // Both numbers follow the share so that the foot stays in place: a share of 0.5 gives midY
    // -59.5 and scaleY 7.475.
    bar.midY = -119 * share;
    bar.scaleY = 14.95 * share;
}

}  // namespace

void GameplayScene::updateBars() {
    const bool alive = game.pinata != nullptr;
    if (dabceBtn) dabceBtn->x = engine::system::stepTo(dabceBtn->x, alive ? 36 : -70, 6);
    for (engine::MSprite* s : {hpBar, hpBarFrame})
        if (s) s->visible = alive;
    // A piñata whose HP is 0 would divide by zero, so its bar is drawn empty; 30 of 120 gives a
    // share of 0.25.
    if (alive && hpBar)
        fill(*hpBar, game.pinata->HP != 0 ? static_cast<double>(game.pinata->curHP) / game.pinata->HP : 0);
    if (painBar) fill(*painBar, game.painLevel / GameState::PAIN_MAX);
    if (shopAlertIcon) {
        // A closest price of zero or less keeps the alert off; with a price of 50, exactly 50 gold
        // turns it on.
        const bool affordable =
            ShopCatalogue::classState.closestPriceToBuy > 0 && ShopCatalogue::classState.closestPriceToBuy <= game.gold;
        shopAlertIcon->visible = affordable;
        shopAlertIcon->isPlaying = affordable;
    }
}

void GameplayScene::updateLeftHand() {
    if (!leftHand) return;
    if (!Dance::classState.danceIsGoing && (classState.bagDragging || pointerOverBag())) {
        if (game.currentGlowe) game.currentGlowe->hidding = true;
        leftHand->visible = true;
        leftHand->x = MEngine::mouseX;
        // The hand rises to this height, no further up than y 452: a bagTopEdge of 470.6 gives
        // 470, and a hand at 473 then stops on 470, not 468.
        const double target = static_cast<int>(std::max(452.0, game.bagTopEdge));
        if (leftHand->y > target) {
            leftHand->frame = 0;
            leftHand->y = std::max(target, leftHand->y - 5);
        } else {
            leftHand->frame = classState.bagDragging ? 1 : 0;
        }
        // The drag lasts only while is_click holds; until then the bag's place and bounds are
        // worked out again on each update.
        if (!engine::system::Keys::is_click) {
            classState.bagDragging = false;
        } else if (classState.bagDragging) {
            validateBagPosition(classState.bagDragOffset);
            refreshBagsBounds();
        }
        return;
    }
    // The hand sinks out of view before it is hidden: from 517 it goes to 522, and the next update
    // hides it.
    if (leftHand->y < 520)
        leftHand->y += 5;
    else
        leftHand->visible = false;
    if (game.currentGlowe) game.currentGlowe->hidding = false;
    leftHand->frame = 0;
}

}  // namespace gameObjects::scenes
