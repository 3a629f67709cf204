#pragma once
// The scene that shows the daily and overall web records tables.

#include "engine/MScene.h"

namespace engine::achievements {

class RecordsRoom : public MScene {};

}  // namespace engine::achievements
