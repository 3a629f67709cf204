#pragma once
// A map of tiles cut from one texture, drawn in chunks of 8 by 8 cells.

#include "engine/MDisplayObjectContainer.h"

namespace engine {

class MTileGrid : public MDisplayObjectContainer {};

}  // namespace engine
