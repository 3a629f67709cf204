#pragma once
// Emits library objects at intervals inside an area.

#include "engine/MDisplayObject.h"

namespace gameObjects {

class Generator : public engine::MDisplayObject {};

}  // namespace gameObjects
