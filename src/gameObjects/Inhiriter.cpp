#include "gameObjects/Inhiriter.h"

namespace gameObjects {

void Inhiriter::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    multiplyX = 1;
    multiplyY = 1;
    multiplyR = 1;
    delay = 0;
}

void Inhiriter::describe(engine::system::ClassBuilder<Inhiriter>& b) {
    using T = Inhiriter;
    b.field("multiplyX", &T::multiplyX)
        .field("multiplyY", &T::multiplyY)
        .field("multiplyR", &T::multiplyR)
        .field("delay", &T::delay);
}

}  // namespace gameObjects
