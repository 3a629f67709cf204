#include "gameObjects/Vomiter.h"

namespace gameObjects {

void Vomiter::newPreConstruction() {
    engine::MMovieClip::newPreConstruction();
    globalDelay = 0;
    repeat = 100000;
}

void Vomiter::describe(engine::system::ClassBuilder<Vomiter>& b) {
    using T = Vomiter;
    b.field("globalDelay", &T::globalDelay)
        .field("repeat", &T::repeat);
}

}  // namespace gameObjects
