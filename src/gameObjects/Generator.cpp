/*
 * Places library objects into the current scene at intervals. update() counts down and calls
 * emit(), which loads an object and gives it a speed turned by the generator's rotation and a
 * random spot in the area. The object joins the scene, so later moves of the generator don't carry
 * it along.
 */
#include "gameObjects/Generator.h"

#include "engine/Lib.h"
#include "engine/MScene.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/system/Random.h"

namespace gameObjects {

using engine::system::Random;

void Generator::newPreConstruction() {
    engine::MDisplayObject::newPreConstruction();
    delay = 0;
    count = -1;
    libReference.clear();
    xSpeed = 0;
    randomXSpeed = 0;
    ySpeed = 0;
    randomYSpeed = 0;
    area = engine::system::Rect{};
    enabled = true;
    counter = 0;
}

void Generator::constructor() { counter = delay; }

void Generator::update() {
    if (!enabled || count == 0) return;
    // With delay 5, emission falls on every fifth enabled update; 0 and 1 both emit on each one.
    if (--counter > 0) return;
    counter = delay;
    // From -1 this moves away from the 0 that stops emission. It is spent even if emit() finds no
    // scene.
    --count;
    emit();
}

void Generator::emit() {
    engine::MScene* scene = engine::MStage::currentScene;
    if (!scene) return;
    engine::MDisplayObject* o = engine::Lib::loadObject(libReference);
    double sx = xSpeed + Random::next() * randomXSpeed;
    double sy = ySpeed + Random::next() * randomYSpeed;
    if (r_Global != 0) {
        // nx holds the turned value so that the next line still reads the old sx.
        const double nx = sx * cos_Global + sy * sin_Global;
        sy = sy * cos_Global - sx * sin_Global;
        sx = nx;
    }
    if (auto* sprite = dynamic_cast<engine::MSprite*>(o)) {
        sprite->xSpeed = sx;
        sprite->ySpeed = sy;
    }
    o->x = x_Global + area.x + Random::next() * area.width;
    o->y = y_Global + area.y + Random::next() * area.height;
    scene->addChild(o);
    if (engine::MDisplayObjectContainer* box = o->asContainer())
        box->recalcGlobalsRecursive();
    else
        o->recalcGlobals();
}

void Generator::describe(engine::system::ClassBuilder<Generator>& b) {
    using T = Generator;
    b.field("delay", &T::delay)
        .field("count", &T::count)
        .field("libReference", &T::libReference)
        .field("xSpeed", &T::xSpeed)
        .field("randomXSpeed", &T::randomXSpeed)
        .field("ySpeed", &T::ySpeed)
        .field("randomYSpeed", &T::randomYSpeed)
        .field("area", &T::area)
        .field("enabled", &T::enabled)
        .method("enable", &T::enable)
        .method("disable", &T::disable);
}

}  // namespace gameObjects
