#pragma once
// A hit effect that stays nearly upright.

#include "engine/MMovieClip.h"

namespace gameObjects {

class BeamPic : public engine::MMovieClip {
public:
    void newPreConstruction() override;
    void constructor() override;
    void updateInner() override;

private:
    double target_ = 0;
};

}  // namespace gameObjects
