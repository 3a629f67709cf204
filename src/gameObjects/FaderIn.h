#pragma once
// Fades its parent in, then removes itself.

#include "engine/MDisplayObject.h"

namespace gameObjects {

class FaderIn : public engine::MDisplayObject {
public:
    void constructor() override;
    void update() override;
};

}  // namespace gameObjects
