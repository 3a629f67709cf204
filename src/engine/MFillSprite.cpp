#include "engine/MFillSprite.h"

namespace engine {

void MFillSprite::newPreConstruction() {
    MSprite::newPreConstruction();
    x_repeat = 2;
    y_repeat = 1;
    x_shift = y_shift = 0;
    x_shift_speed = 0.002;
    y_shift_speed = 0;
}

void MFillSprite::describe(system::ClassBuilder<MFillSprite>& b) {
    using T = MFillSprite;
    b.field("x_repeat", &T::x_repeat)
        .field("y_repeat", &T::y_repeat)
        .field("x_shift", &T::x_shift)
        .field("y_shift", &T::y_shift)
        .field("x_shift_speed", &T::x_shift_speed)
        .field("y_shift_speed", &T::y_shift_speed);
}

}  // namespace engine
