#pragma once
// A lamp that flashes with the music's peaks.

#include "engine/MSprite.h"

namespace gameObjects {

class MusicMeterLamp : public engine::MSprite {};

}  // namespace gameObjects
