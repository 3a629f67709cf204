/*
 * Wraps a shop item in an animated holder for its entrance. applyTo() puts the animation beside
 * the item and the item inside it; finish() hands the item back to the outer parent, after which
 * update() finds it gone and removes the animation.
 */
#include "gameObjects/ItemShowAnimation.h"

#include "gameObjects/ShopItem.h"

namespace gameObjects {

void ItemShowAnimation::newPreConstruction() {
    engine::MDisplayObjectContainer::newPreConstruction();
    item_ = nullptr;
    inner_ = nullptr;
}

void ItemShowAnimation::applyTo(ShopItem* item) {
    engine::MDisplayObjectContainer* holder = item ? item->parent : nullptr;
    if (!holder) {
        remove();
        return;
    }
    item_ = item;
    inner_ = find<engine::MDisplayObjectContainer>("container");
    if (!inner_) inner_ = this;
    // Comes first, while the item still marks the spot in holder; the next call moves it away.
    holder->addChildAfter2(this, item);
    inner_->addChild(item);
    x = item->x;
    y = item->y;
    item->x = 0;
    item->y = 0;
}

void ItemShowAnimation::finish() {
    if (!item_ || item_->parent != inner_ || !parent) return;
    parent->addChildAfter2(item_, this);
    item_->x = x;
    item_->y = y;
}

void ItemShowAnimation::update() {
    if (!item_ || item_->parent != inner_) remove();
}

void ItemShowAnimation::describe(engine::system::ClassBuilder<ItemShowAnimation>& b) {
    b.method("finish", &ItemShowAnimation::finish);
}

}  // namespace gameObjects
