#pragma once
// One large bouncing letter of a level title.

#include "engine/MTextField.h"

namespace gameObjects {

class VipLetter : public engine::MTextField {};

}  // namespace gameObjects
