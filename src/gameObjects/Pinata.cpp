#include "gameObjects/Pinata.h"

namespace gameObjects {

void Pinata::newPreConstruction() {
    Joint::newPreConstruction();
    HP = 0;
    color1_R = 0;
    color1_G = 0;
    color1_B = 0;
    color2_R = 0;
    color2_G = 0;
    color2_B = 0;
    color3_R = 0;
    color3_G = 0;
    color3_B = 0;
}

void Pinata::describe(engine::system::ClassBuilder<Pinata>& b) {
    using T = Pinata;
    b.field("HP", &T::HP)
        .field("color1_R", &T::color1_R)
        .field("color1_G", &T::color1_G)
        .field("color1_B", &T::color1_B)
        .field("color2_R", &T::color2_R)
        .field("color2_G", &T::color2_G)
        .field("color2_B", &T::color2_B)
        .field("color3_R", &T::color3_R)
        .field("color3_G", &T::color3_G)
        .field("color3_B", &T::color3_B);
}

}  // namespace gameObjects
