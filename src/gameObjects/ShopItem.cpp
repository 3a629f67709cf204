#include "gameObjects/ShopItem.h"

namespace gameObjects {

void ShopItem::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    price = 0;
    premiumPrice = 0;
    power = 0;
    accuracy = 0;
    pain = 0;
    priceMultiplier = 0;
    rect = engine::system::Rect{};
    showAnimation.clear();
}

void ShopItem::describe(engine::system::ClassBuilder<ShopItem>& b) {
    using T = ShopItem;
    b.field("price", &T::price)
        .field("premiumPrice", &T::premiumPrice)
        .field("power", &T::power)
        .field("accuracy", &T::accuracy)
        .field("pain", &T::pain)
        .field("priceMultiplier", &T::priceMultiplier)
        .field("rect", &T::rect)
        .field("showAnimation", &T::showAnimation);
}

}  // namespace gameObjects
