/*
 * Shows a number as the width of a bar. Construction keeps the starting scale and looks up the
 * getter once; each update then invokes it and scales the bar by where the result lies between min
 * and max. Without a function, or when the call throws a standard exception, the scale stays as it
 * was.
 */
#include "gameObjects/LevelBar.h"

#include <cmath>
#include <exception>

#include "engine/system/CallPath.h"

namespace gameObjects {

void LevelBar::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    getterCallback.clear();
    min = 0;
    max = 0;
    flashIfLow = false;
    getter = engine::system::Value();
    fullScaleX = 1;
    blinkCounter = 0;
    placed_ = false;
}

void LevelBar::constructor() {
    fullScaleX = scaleX;
    if (!getterCallback.empty()) getter = engine::system::getObjectByName(getterCallback, this);
}

void LevelBar::update() {
    if (!placed_) {
        placed_ = true;
        if (std::isfinite(w_Global)) x -= w_Global;
    }
    const engine::system::BoundFunction* fn = getter.toFunction();
    if (!fn) return;
    double value = 0;
    try {
        value = fn->invoke(nullptr).toNumber();
    } catch (const std::exception&) {
        return;
    }
    const double f = (value - min) / (max - min);
    // With min 0 and max 200, a value of 50 gives a quarter of the full scale.
    scaleX = fullScaleX * f;
    midX = w_Global;
    if (!flashIfLow) return;
    if (f < 0.1) {
        // The tested bit flips every four counts: 1 to 3 hide the bar, 4 to 7 show it, 8 to 11
        // hide it.
        ++blinkCounter;
        visible = (blinkCounter & 4) != 0;
    } else {
        visible = true;
    }
}

void LevelBar::describe(engine::system::ClassBuilder<LevelBar>& b) {
    using T = LevelBar;
    b.field("getterCallback", &T::getterCallback)
        .field("min", &T::min)
        .field("max", &T::max)
        .field("flashIfLow", &T::flashIfLow);
}

}  // namespace gameObjects
