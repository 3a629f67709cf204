#include "gameObjects/Candy.h"

namespace gameObjects {

void Candy::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    value = 1;
}

void Candy::describe(engine::system::ClassBuilder<Candy>& b) {
    b.field("value", &Candy::value);
}

}  // namespace gameObjects
