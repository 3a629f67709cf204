#include "engine/MMovieClip.h"

namespace engine {

void MMovieClip::newPreConstruction() {
    MSprite::newPreConstruction();
    isPlaying = true;
    delay = 0;
}

void MMovieClip::describe(system::ClassBuilder<MMovieClip>& b) {
    b.field("isPlaying", &MMovieClip::isPlaying).field("delay", &MMovieClip::delay);
}

}  // namespace engine
