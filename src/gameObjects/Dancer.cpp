/*
 * Moves a sprite with the shared dance clock in `Dance::classState`. While a dance is going, each
 * tick waits out the delay, slides the figure on by lowering `hidePhase`, and poses it from four
 * drawn rhythms; otherwise it slides back out and settles unsquashed. `hidePhase` is shared by
 * both modes, so a switch in mid-slide carries on from the current place.
 */
#include "gameObjects/Dancer.h"

#include <cmath>

#include "Dance.h"
#include "DanceRythm.h"
#include "engine/MStage.h"
#include "engine/system/Helpers.h"
#include "engine/system/Random.h"
#include "gameObjects/scenes/MainMenu.h"

namespace gameObjects {

using engine::system::Random;
using engine::system::stepTo;

void Dancer::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    xPow = 0;
    yPow = 0;
    rPow = 0;
    sPow = 0;
    hideX = 0;
    hideY = 0;
    hideDelay = 0;
    hidePhase = 1;
    hideCounter = 0;
    for (int i = 0; i < 4; ++i) {
        rythms_[i] = nullptr;
        dir_[i] = base_[i] = 0;
    }
    baseR_ = 0;
}

void Dancer::constructor() {
    hidePhase = 1;
    hideCounter = 0;
}

void Dancer::update() {
    if (Dance::classState.danceIsGoing)
        dance();
    else
        rest();
}

void Dancer::chooseRythms() {
    // Index 0 drives y, 1 rotation, 2 x and 3 squash; `dance` must read the arrays in that order.
    Dance::drawRythms(rythms_, 4, 1);
    baseR_ = rythms_[1]->pow * -Random::next() * rPow;
    for (int i = 0; i < 3; ++i) dir_[i] = Dance::getRandomDirectionMax();
    dir_[3] = std::abs(Dance::getRandomDirection());
    for (int i = 0; i < 4; ++i) base_[i] = Dance::getRandomBase(dir_[i]);
}

void Dancer::dance() {
    // The null test covers the first dance tick, when the pointers read below may still be unset
    // with no change of rhythm due.
    if (!rythms_[0] || Dance::classState.timeToChangeRythm) chooseRythms();
    if (Dance::classState.timeToChangeImage) {
        const int32_t frames = totalFrames();
        if (frames > 0) frame = static_cast<int32_t>(engine::system::randIndex(static_cast<size_t>(frames)));
    }
    // With a `hideDelay` of 3, three dance ticks only count and the fourth starts the slide;
    // `rest` zeroes the counter, so each dance waits anew.
    if (hideCounter >= hideDelay) {
        visible = true;
        hidePhase = stepTo(hidePhase, 0, 0.002);
    } else {
        ++hideCounter;
    }

    const double sx = 1 + (rythms_[3]->move + base_[3]) * sPow * dir_[3];
    const double tx = (rythms_[2]->move + base_[2]) * xPow * dir_[2] + hidePhase * hideX;
    const double ty = (rythms_[0]->move + base_[0]) * yPow * dir_[0] + hidePhase * hideY;
    const double tr = (rythms_[1]->move + base_[1]) * rPow * dir_[1] + baseR_;
    // During a change of rhythm only a share of the gap is covered: from 1 towards 1.2 with a step
    // of 0.25 gives 1.05.
    if (Dance::classState.stepsToChangeRythm)
        scaleX += (sx - scaleX) * Dance::classState.stepToChangeRythm;
    else
        scaleX = sx;
    Dance::pose(*this, tx, ty, tr);
    // Wider means flatter: a `scaleX` of 1.2 gives 0.8 here.
    scaleY = 2 - scaleX;
}

void Dancer::rest() {
    hideCounter = 0;
    hidePhase = stepTo(hidePhase, 1, 0.02);
    if (hidePhase > 0.99) visible = dynamic_cast<scenes::MainMenu*>(engine::MStage::currentScene) != nullptr;
    x = hidePhase * hideX;
    y = hidePhase * hideY;
    r = engine::system::stepToR(r, 0, 0.2);
    scaleX = stepTo(scaleX, 1, 0.01);
    scaleY = stepTo(scaleY, 1, 0.01);
}

void Dancer::describe(engine::system::ClassBuilder<Dancer>& b) {
    using T = Dancer;
    b.field("xPow", &T::xPow)
        .field("yPow", &T::yPow)
        .field("rPow", &T::rPow)
        .field("sPow", &T::sPow)
        .field("hideX", &T::hideX)
        .field("hideY", &T::hideY)
        .field("hideDelay", &T::hideDelay);
}

}  // namespace gameObjects
