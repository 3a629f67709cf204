/*
 * Leaves a bullet alone for 11 ticks, then removes it once off screen.
 */
#include "gameObjects/Bullet.h"

namespace gameObjects {

void Bullet::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    ticks_ = 0;
}

void Bullet::update() {
    if (++ticks_ > STAY_TICKS && outOfScreen()) remove();
}

}  // namespace gameObjects
