#pragma once
// A nine-slice panel: a picture stretched to any size while its corners keep their size.

#include "engine/MDisplayObjectContainer.h"

namespace engine {

class MSlice9 : public MDisplayObjectContainer {};

}  // namespace engine
