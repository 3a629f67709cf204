/*
 * Wraps an object in a container that takes over its position and place in the parent, then fades
 * and shrinks the container tick by tick until it removes itself.
 */
#include "engine/tween/HideTween.h"

#include "engine/MButton.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Helpers.h"

namespace engine::tween {

void HideTween::hideIt(MDisplayObject* object, double len, int32_t delay) {
    auto* tween = static_cast<HideTween*>(system::ClassRegistry::get<HideTween>()->create());
    tween->newPreConstruction();
    tween->constructorInner();
    tween->x = object->x;
    tween->y = object->y;
    // The tween now carries the position; keeping it here as well would shift the object twice.
    object->x = object->y = 0;
    // Done while object still sits in its old parent and marks the place.
    if (object->parent) object->parent->addChildAfter2(tween, object);
    if (auto* button = dynamic_cast<MButton*>(object)) button->enabled = false;
    tween->addChild(object);
    tween->delay_ = delay;
    tween->speed_ = 1 / len;
}

void HideTween::newPreConstruction() {
    MDisplayObjectContainer::newPreConstruction();
    delay_ = 0;
    speed_ = 0;
}

void HideTween::update() {
    // With a delay of 3, three updates only count down and the fourth starts the fade.
    if (delay_ > 0) {
        --delay_;
        return;
    }
    alpha = system::stepTo(alpha, 0, speed_);
    // A step ahead of the fading, so the object is already smaller than it is faint.
    scale = system::stepTo(alpha, 0, speed_);
    if (alpha == 0) remove();
}

}  // namespace engine::tween
