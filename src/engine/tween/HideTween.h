#pragma once
// Fades and shrinks the object it holds to nothing, then removes it.

#include "engine/MDisplayObjectContainer.h"

namespace engine::tween {

class HideTween : public MDisplayObjectContainer {};

}  // namespace engine::tween
