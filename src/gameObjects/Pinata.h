#pragma once
// The jointed pinata body: health, cracks, colours and its pieces.

#include "gameObjects/Joint.h"

namespace gameObjects {

class Pinata : public Joint {};

}  // namespace gameObjects
