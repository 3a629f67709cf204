#pragma once
// The entrance animation of a shop item in the gameplay scene.

#include "engine/MDisplayObjectContainer.h"

namespace gameObjects {

class ItemShowAnimation : public engine::MDisplayObjectContainer {};

}  // namespace gameObjects
