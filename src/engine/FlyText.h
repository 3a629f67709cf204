#pragma once
// A short notice that rises, fades in and fades out by itself.

#include "engine/MTextField.h"

namespace engine {

class FlyText : public MTextField {};

}  // namespace engine
