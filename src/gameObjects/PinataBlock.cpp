#include "gameObjects/PinataBlock.h"

namespace gameObjects {

void PinataBlock::newPreConstruction() {
    Joint::newPreConstruction();
    color = 0;
    inLimit = 0;
    outLimit = 0;
    scaryR = 0;
    noDance = false;
    danceRPow = 1;
    danceMPow = 1;
    moveSliceForvard = false;
    backlayeredBlock = false;
}

void PinataBlock::describe(engine::system::ClassBuilder<PinataBlock>& b) {
    using T = PinataBlock;
    b.field("color", &T::color)
        .field("inLimit", &T::inLimit)
        .field("outLimit", &T::outLimit)
        .field("scaryR", &T::scaryR)
        .field("noDance", &T::noDance)
        .field("danceRPow", &T::danceRPow)
        .field("danceMPow", &T::danceMPow)
        .field("moveSliceForvard", &T::moveSliceForvard)
        .field("backlayeredBlock", &T::backlayeredBlock);
}

}  // namespace gameObjects
