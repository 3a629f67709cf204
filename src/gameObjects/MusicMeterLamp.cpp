#include "gameObjects/MusicMeterLamp.h"

namespace gameObjects {

void MusicMeterLamp::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    pow = 1;
    onPeak.clear();
}

void MusicMeterLamp::describe(engine::system::ClassBuilder<MusicMeterLamp>& b) {
    using T = MusicMeterLamp;
    b.field("pow", &T::pow)
        .field("onPeak", &T::onPeak);
}

}  // namespace gameObjects
