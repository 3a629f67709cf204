#pragma once
// Shows the gold as money text.

#include "engine/MTextField.h"

namespace gameObjects {

class GoldCounter : public engine::MTextField {};

}  // namespace gameObjects
