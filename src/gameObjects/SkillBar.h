#pragma once
// A row of level buttons for one shop skill.

#include "engine/MDisplayObjectContainer.h"

namespace gameObjects {

class SkillBar : public engine::MDisplayObjectContainer {};

}  // namespace gameObjects
