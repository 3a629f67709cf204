#include "gameObjects/Bag.h"

namespace gameObjects {

void Bag::newPreConstruction() {
    ShopItem::newPreConstruction();
    volume = 0;
    bagRect = engine::system::Rect{};
}

void Bag::describe(engine::system::ClassBuilder<Bag>& b) {
    using T = Bag;
    b.field("volume", &T::volume)
        .field("bagRect", &T::bagRect);
}

}  // namespace gameObjects
