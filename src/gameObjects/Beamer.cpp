#include "gameObjects/Beamer.h"

namespace gameObjects {

void Beamer::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    sound = 0;
    fixedPow = 0;
    fixedValue = 0;
    beamPic.clear();
}

void Beamer::describe(engine::system::ClassBuilder<Beamer>& b) {
    using T = Beamer;
    b.field("sound", &T::sound)
        .field("fixedPow", &T::fixedPow)
        .field("fixedValue", &T::fixedValue)
        .field("beamPic", &T::beamPic);
}

}  // namespace gameObjects
