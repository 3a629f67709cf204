#include "gameObjects/Bubble.h"

namespace gameObjects {

void Bubble::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    alphaSpeed = 0;
}

void Bubble::describe(engine::system::ClassBuilder<Bubble>& b) {
    b.field("alphaSpeed", &Bubble::alphaSpeed);
}

}  // namespace gameObjects
