#include "engine/MTextField.h"

namespace engine {

void MTextField::newPreConstruction() {
    MDisplayObject::newPreConstruction();
    translatableID.clear();
    align = CENTER;
    font = 0;
    colR = colG = colB = 1;
    borderR = borderG = borderB = 0;
    borderAlpha = 1;
    scaleX = 48;
    scaleY = 24;
}

void MTextField::describe(system::ClassBuilder<MTextField>& b) {
    using T = MTextField;
    b.field("translatableID", &T::translatableID)
        .field("align", &T::align)
        .field("font", &T::font)
        .field("space", &T::space)
        .field("colR", &T::colR)
        .field("colG", &T::colG)
        .field("colB", &T::colB)
        .field("borderR", &T::borderR)
        .field("borderG", &T::borderG)
        .field("borderB", &T::borderB)
        .field("borderAlpha", &T::borderAlpha);
}

void MTextField::onContextCreated() {}

}  // namespace engine
