/*
 * Counts two waits down one after the other and plays the timeline when both are spent. Living
 * clips register in a shared list, through which a hit renews the short wait of each one.
 */
#include "gameObjects/Vomiter.h"

#include <algorithm>

#include "engine/system/Random.h"
#include "engine/system/Value.h"

namespace gameObjects {

void Vomiter::newPreConstruction() {
    engine::MMovieClip::newPreConstruction();
    globalDelay = 0;
    repeat = 100000;
    longWait = shortWait = 0;
}

void Vomiter::constructor() {
    restartLongWait();
    shortWait = SHORT_WAIT;
    resetTimeLine();
    classState.all.push_back(this);
}

void Vomiter::destructor() {
    engine::MMovieClip::destructor();
    std::erase(classState.all, this);
}

void Vomiter::restartLongWait() {
    // The factor runs from 1 up to 2, so a globalDelay of 300 waits between 300 and 600 ticks.
    longWait = engine::system::Value::numberToInt(globalDelay * (1 + engine::system::Random::next()));
}

void Vomiter::onBeam() {
    for (Vomiter* v : classState.all) v->shortWait = SHORT_WAIT;
}

void Vomiter::update() {
    // The short wait stands still until the long one is over.
    if (longWait > 0) {
        --longWait;
        return;
    }
    if (shortWait > 0) {
        --shortWait;
        return;
    }
    // Reached after both waits, so the clip stays through one more pair of them after its last
    // play.
    if (repeat <= 0) {
        remove();
        return;
    }
    --repeat;
    play();
    restartLongWait();
    shortWait = SHORT_WAIT;
}

void Vomiter::describe(engine::system::ClassBuilder<Vomiter>& b) {
    using T = Vomiter;
    b.field("globalDelay", &T::globalDelay).field("repeat", &T::repeat);
}

}  // namespace gameObjects
