#pragma once
// The pane that shows the title and description of the selected achievement.

#include "engine/MDisplayObjectContainer.h"

namespace engine::achievements {

class DescriptionPane : public MDisplayObjectContainer {};

}  // namespace engine::achievements
