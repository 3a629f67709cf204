/*
 * Sets a lamp's alpha from the music level and runs onPeak when it reaches 1. The shared flag then
 * blocks further calls until a lamp's alpha drops under 0.5, so with one lamp, wavering between
 * 0.5 and 1 counts as a single peak.
 */
#include "gameObjects/MusicMeterLamp.h"

#include "engine/sound/Music.h"
#include "engine/system/CallPath.h"

namespace gameObjects {

void MusicMeterLamp::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    pow = 1;
    onPeak.clear();
}

void MusicMeterLamp::constructor() { classState.peak = false; }

void MusicMeterLamp::update() {
    alpha = engine::sound::Music::getWaveLevel() * pow;
    if (alpha >= 1 && !classState.peak) {
        classState.peak = true;
        if (!onPeak.empty()) engine::system::call(onPeak, this);
    }
    if (alpha < 0.5) classState.peak = false;
}

void MusicMeterLamp::describe(engine::system::ClassBuilder<MusicMeterLamp>& b) {
    using T = MusicMeterLamp;
    b.field("pow", &T::pow).field("onPeak", &T::onPeak);
}

}  // namespace gameObjects
