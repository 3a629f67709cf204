#pragma once
// The static scene whose shelf holds every achievement.

#include <cstdint>

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"

namespace engine::achievements {

class TrophyRoom : public MScene {
public:
    // ---- data fields

    // Sound ID played when an achievement is revealed.
    int32_t showAnimationSound = 0;

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<TrophyRoom>& b);
};

}  // namespace engine::achievements
