#include "gameObjects/VipLetter.h"

namespace gameObjects {

void VipLetter::newPreConstruction() {
    engine::MTextField::newPreConstruction();
    spawnSound = 0;
}

void VipLetter::describe(engine::system::ClassBuilder<VipLetter>& b) {
    b.field("spawnSound", &VipLetter::spawnSound);
}

}  // namespace gameObjects
