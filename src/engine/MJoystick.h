#pragma once
// A button that follows the finger that touched it, as a stick or as four direction keys.

#include "engine/MButton.h"

namespace engine {

class MJoystick : public MButton {};

}  // namespace engine
