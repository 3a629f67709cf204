#pragma once
// One star of a star burst.

#include "engine/MSprite.h"

class Star : public engine::MSprite {};
