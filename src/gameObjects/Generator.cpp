#include "gameObjects/Generator.h"

namespace gameObjects {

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
        .field("enabled", &T::enabled);
}

}  // namespace gameObjects
