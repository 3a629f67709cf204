#include "gameObjects/Spawner.h"

namespace gameObjects {

void Spawner::newPreConstruction() {
    engine::MMovieClip::newPreConstruction();
    object.clear();
    speed = 0;
    directionSpread = 0;
    spawnToBag = false;
}

void Spawner::describe(engine::system::ClassBuilder<Spawner>& b) {
    using T = Spawner;
    b.field("object", &T::object)
        .field("speed", &T::speed)
        .field("directionSpread", &T::directionSpread)
        .field("spawnToBag", &T::spawnToBag);
}

}  // namespace gameObjects
