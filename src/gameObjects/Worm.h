#pragma once
// A creature that sticks to the pinata's surface and bites it.

#include <cstdint>
#include <vector>

#include "gameObjects/PinataBlock.h"

namespace gameObjects {

class Inhiriter;

class Worm : public PinataBlock {
public:
    void newPreConstruction() override;
    void constructor() override {}
    void update() override;

private:
    void firstTick();

    bool started_ = false;
    int32_t strength_ = 0;
    double mode_ = 0;
    double phase_ = 0;
    std::vector<Inhiriter*> followers_;
};

}  // namespace gameObjects
