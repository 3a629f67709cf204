#pragma once
// A breakable pinata piece; named pieces can be cut off.

#include "gameObjects/Joint.h"

namespace gameObjects {

class PinataBlock : public Joint {};

}  // namespace gameObjects
