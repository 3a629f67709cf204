#pragma once
// One achievement: a counter with a goal, shown as a button on the trophy shelf.

#include "engine/MButton.h"

namespace engine::achievements {

class AchievementButton : public MButton {};

}  // namespace engine::achievements
