#include "gameObjects/Joint.h"

namespace gameObjects {

void Joint::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    rLimit_up = 0;
    rLimit_down = 0;
    springPower = 0;
}

void Joint::describe(engine::system::ClassBuilder<Joint>& b) {
    using T = Joint;
    b.field("rLimit_up", &T::rLimit_up)
        .field("rLimit_down", &T::rLimit_down)
        .field("springPower", &T::springPower);
}

}  // namespace gameObjects
