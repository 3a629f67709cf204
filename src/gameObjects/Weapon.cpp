#include "gameObjects/Weapon.h"

namespace gameObjects {

void Weapon::newPreConstruction() {
    ShopItem::newPreConstruction();
    beam.clear();
    sndFirst = 0;
    sndRand = 0;
    onBeam.clear();
}

void Weapon::describe(engine::system::ClassBuilder<Weapon>& b) {
    using T = Weapon;
    b.field("beam", &T::beam)
        .field("sndFirst", &T::sndFirst)
        .field("sndRand", &T::sndRand)
        .field("onBeam", &T::onBeam);
}

}  // namespace gameObjects
