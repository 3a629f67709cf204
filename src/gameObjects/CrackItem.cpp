#include "gameObjects/CrackItem.h"

namespace gameObjects {

void CrackItem::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    onCrack.clear();
    sound = 0;
}

void CrackItem::describe(engine::system::ClassBuilder<CrackItem>& b) {
    using T = CrackItem;
    b.field("onCrack", &T::onCrack)
        .field("sound", &T::sound);
}

}  // namespace gameObjects
