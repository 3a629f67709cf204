/*
 * Loads a library object, places it at the spawner's global position and launches it. Sprites
 * either fly along the spawner's rotation or, with spawnToBag and a current bag, drop so that they
 * land in it. Other objects are only placed and turned.
 */
#include "gameObjects/Spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/Lib.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/Random.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Candy.h"
#include "gameObjects/GameState.h"

namespace gameObjects {

void Spawner::newPreConstruction() {
    engine::MMovieClip::newPreConstruction();
    object.clear();
    speed = 0;
    directionSpread = 0;
    spawnToBag = false;
    container = nullptr;
}

void Spawner::spawn() {
    using engine::system::Random;
    engine::MDisplayObject* o = engine::Lib::loadObject(object);
    o->x = x_Global;
    o->y = y_Global;
    // The spread is centred on the rotation: with Random::next() from 0 to 1, a spread of 0.4
    // turns the object by at most 0.2 either way.
    o->r = r_Global + Random::next() * directionSpread - directionSpread / 2;
    if (auto* sprite = dynamic_cast<engine::MSprite*>(o)) {
        if (spawnToBag && game.currentBag) {
            const double width = (Candy::classState.bagRight - Candy::classState.bagLeft) * 0.95;
            const double dx = game.currentBag->x - o->x + (Random::next() - 0.5) * width;
            const double dy = game.bagTopEdge - o->y;
            int n = 0;
            // A fall from rest under 0.5 per tick covers 0.25 n (n + 1) in n ticks.
            while (dy > 0 && 0.25 * n * (n + 1) < dy) ++n;
            sprite->ySpeed = 0;
            // A drop of 100 takes 20 ticks, so a distance of 60 needs a speed of 3. At or below
            // the bag's edge n stays 0, and max prevents a division by zero.
            sprite->xSpeed = std::clamp(dx / std::max(1, n), -20.0, 20.0);
        } else {
            sprite->xSpeed = std::cos(o->r) * speed;
            sprite->ySpeed = std::sin(o->r) * speed;
        }
    }
    engine::MDisplayObjectContainer* target = container ? container : engine::MStage::currentScene;
    if (target)
        target->addChild(o);
    else
        o->remove();
}

void Spawner::describe(engine::system::ClassBuilder<Spawner>& b) {
    using T = Spawner;
    b.field("object", &T::object)
        .field("speed", &T::speed)
        .field("directionSpread", &T::directionSpread)
        .field("spawnToBag", &T::spawnToBag)
        .method("spawn", &T::spawn);
}

}  // namespace gameObjects
