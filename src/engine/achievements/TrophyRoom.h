#pragma once
// The static scene whose shelf holds every achievement.

#include "engine/MScene.h"

namespace engine::achievements {

class TrophyRoom : public MScene {};

}  // namespace engine::achievements
