#pragma once
// A clip whose timeline moves its parent.

#include "engine/MMovieClip.h"

namespace gameObjects {

class HandAnimator : public engine::MMovieClip {
public:
    void updateInner() override;
};

}  // namespace gameObjects
