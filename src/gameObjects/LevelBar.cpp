#include "gameObjects/LevelBar.h"

namespace gameObjects {

void LevelBar::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    getterCallback.clear();
    min = 0;
    max = 0;
    flashIfLow = false;
}

void LevelBar::describe(engine::system::ClassBuilder<LevelBar>& b) {
    using T = LevelBar;
    b.field("getterCallback", &T::getterCallback)
        .field("min", &T::min)
        .field("max", &T::max)
        .field("flashIfLow", &T::flashIfLow);
}

}  // namespace gameObjects
