#pragma once
// Shakes another object sideways with a swing that dies away.

#include "engine/MDisplayObject.h"

namespace engine::tween {

class TryasTween : public MDisplayObject {};

}  // namespace engine::tween
