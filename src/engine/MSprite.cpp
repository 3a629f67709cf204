#include "engine/MSprite.h"

namespace engine {

void MSprite::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    xSpeed = ySpeed = rSpeed = 0;
    animation = frame = 0;
    animSpeed = 0;
    tintR = tintG = tintB = 0;
}

void MSprite::describe(system::ClassBuilder<MSprite>& b) {
    using T = MSprite;
    b.field("xSpeed", &T::xSpeed)
        .field("ySpeed", &T::ySpeed)
        .field("rSpeed", &T::rSpeed)
        .field("animation", &T::animation)
        .field("frame", &T::frame)
        .field("animSpeed", &T::animSpeed)
        .field("tintR", &T::tintR)
        .field("tintG", &T::tintG)
        .field("tintB", &T::tintB);
}

}  // namespace engine
