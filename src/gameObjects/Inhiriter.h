#pragma once
// A sprite that copies its parent's motion with a delay.

#include <deque>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects {

class Inhiriter : public engine::MSprite {
public:
    // ---- data fields

    // Multipliers of the parent's x, y and rotation.
    double multiplyX = 1;
    double multiplyY = 1;
    double multiplyR = 1;
    // Ticks by which the parent's motion is followed.
    double delay = 0;

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Inhiriter>& b);

private:
    double baseX_ = 0, baseY_ = 0, baseR_ = 0;
    std::deque<double> xs_, ys_, rs_;
};

}  // namespace gameObjects
