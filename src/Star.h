#pragma once
// One star of a star burst.

#include "engine/MSprite.h"

class Star : public engine::MSprite {
public:
    void constructor() override;
    void update() override;
};
