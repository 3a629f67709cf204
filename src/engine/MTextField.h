#pragma once
// A line or a few lines of text drawn with a bitmap font.

#include "engine/MDisplayObject.h"

namespace engine {

class MTextField : public MDisplayObject {};

}  // namespace engine
