/*
 * Turns each loss of pinata health between two updates into spin, which then slowly dies down.
 */
#include "gameObjects/Spinner.h"

#include "gameObjects/GameState.h"
#include "gameObjects/Pinata.h"

namespace gameObjects {

void Spinner::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    lastHP_ = -1;
}

void Spinner::update() {
    if (const Pinata* p = game.pinata) {
        // A loss of 5 sets the speed to 0.5, above FAST.
        if (lastHP_ >= 0 && p->curHP < lastHP_) rSpeed = (lastHP_ - p->curHP) / 10.0;
        frame = rSpeed > FAST ? 1 : 0;
        lastHP_ = p->curHP;
    }
    rSpeed = rSpeed > 0 ? rSpeed - 0.001 : 0;
}

}  // namespace gameObjects
