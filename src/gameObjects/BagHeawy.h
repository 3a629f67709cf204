#pragma once
// The heavy container that stays in the middle of the screen.

#include "gameObjects/Bag.h"

namespace gameObjects {

class BagHeawy : public Bag {
public:
    static constexpr double C = 410;

    void update() override;
};

}  // namespace gameObjects
