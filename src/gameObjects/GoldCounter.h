#pragma once
// Shows the gold as money text; in the game, once the bag is more than three quarters full, also the bag's
// volume ("$96 / 100"), so the player sees the room left before candy starts to bounce off.

#include <climits>
#include <cstdint>

#include "engine/MTextField.h"

namespace gameObjects {

class GoldCounter : public engine::MTextField {
public:
    // The room is shown once gold is more than this share of the volume.
    static constexpr int64_t ROOM_FROM_NUMERATOR = 3;
    static constexpr int64_t ROOM_FROM_DENOMINATOR = 4;
    // The longer text shrinks to this width, in the parent's units: what the game's money panel holds.
    static constexpr double ROOM_WIDTH = 100;

    void newPreConstruction() override;
    void update() override;

private:
    // Values gold and the volume never take together, so the first tick writes the text.
    int32_t shown_ = INT32_MIN;
    int32_t shownVolume_ = 0;
    // The scale the data gave, taken at the first tick; 0 until then.
    double baseScale_ = 0;
};

}  // namespace gameObjects
