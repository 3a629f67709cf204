#include "gameObjects/Dancer.h"

namespace gameObjects {

void Dancer::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    xPow = 0;
    yPow = 0;
    rPow = 0;
    sPow = 0;
    hideX = 0;
    hideY = 0;
    hideDelay = 0;
}

void Dancer::describe(engine::system::ClassBuilder<Dancer>& b) {
    using T = Dancer;
    b.field("xPow", &T::xPow)
        .field("yPow", &T::yPow)
        .field("rPow", &T::rPow)
        .field("sPow", &T::sPow)
        .field("hideX", &T::hideX)
        .field("hideY", &T::hideY)
        .field("hideDelay", &T::hideDelay);
}

}  // namespace gameObjects
