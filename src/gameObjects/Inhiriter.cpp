/*
 * Makes a sprite follow its parent's x, y and rotation, scaled and optionally late. constructor()
 * records the offset from the parent, and update() adds it to the parent's current values or to
 * older ones held in queues.
 */
#include "gameObjects/Inhiriter.h"

namespace gameObjects {

void Inhiriter::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    multiplyX = 1;
    multiplyY = 1;
    multiplyR = 1;
    delay = 0;
    baseX_ = baseY_ = baseR_ = 0;
    xs_.clear();
    ys_.clear();
    rs_.clear();
}

void Inhiriter::constructor() {
    const double px = parent ? parent->x : 0;
    const double py = parent ? parent->y : 0;
    const double pr = parent ? parent->r : 0;
    // Keeps the starting place: x 50, parent x 20 and multiplier 2 give base 10, and 20 * 2 + 10
    // is 50 again.
    baseX_ = x - px * multiplyX;
    baseY_ = y - py * multiplyY;
    baseR_ = r - pr * multiplyR;
}

void Inhiriter::update() {
    if (!parent) return;
    if (delay <= 0) {
        x = parent->x * multiplyX + baseX_;
        y = parent->y * multiplyY + baseY_;
        r = parent->r * multiplyR + baseR_;
        return;
    }
    xs_.push_back(parent->x);
    ys_.push_back(parent->y);
    rs_.push_back(parent->r);
    // One value enters per tick but two may leave, so a queue shrinks if delay is lowered. With
    // delay 3, the fourth tick uses the first value.
    for (int pass = 0; pass < 2; ++pass) {
        if (static_cast<double>(xs_.size()) > delay) {
            x = xs_.front() * multiplyX + baseX_;
            xs_.pop_front();
        }
        if (static_cast<double>(ys_.size()) > delay) {
            y = ys_.front() * multiplyY + baseY_;
            ys_.pop_front();
        }
        if (static_cast<double>(rs_.size()) > delay) {
            r = rs_.front() * multiplyR + baseR_;
            rs_.pop_front();
        }
    }
}

void Inhiriter::describe(engine::system::ClassBuilder<Inhiriter>& b) {
    using T = Inhiriter;
    b.field("multiplyX", &T::multiplyX)
        .field("multiplyY", &T::multiplyY)
        .field("multiplyR", &T::multiplyR)
        .field("delay", &T::delay);
}

}  // namespace gameObjects
