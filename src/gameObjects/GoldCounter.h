#pragma once
// Shows the gold as money text.

#include <climits>
#include <cstdint>

#include "engine/MTextField.h"

namespace gameObjects {

class GoldCounter : public engine::MTextField {
public:
    void newPreConstruction() override;
    void update() override;

private:
    // A value gold never takes, so the first tick writes the text.
    int32_t shown_ = INT32_MIN;
};

}  // namespace gameObjects
