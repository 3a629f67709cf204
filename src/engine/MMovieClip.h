#pragma once
// A sprite that plays a keyframe timeline written in the library data.

#include <cstdint>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MMovieClip : public MSprite {
public:
    // ---- data fields

    // The timeline advances only while true.
    bool isPlaying = true;
    // Ticks to wait before the timeline advances.
    int32_t delay = 0;

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<MMovieClip>& b);
};

}  // namespace engine
