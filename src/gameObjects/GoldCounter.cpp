/*
 * Rewrites the text only when the gold or the shown volume changes, comparing both with the values
 * last written.
 */
#include "gameObjects/GoldCounter.h"

#include "engine/system/Helpers.h"
#include "gameObjects/GameState.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

void GoldCounter::newPreConstruction() {
    engine::MTextField::newPreConstruction();
    shown_ = INT32_MIN;
    shownVolume_ = 0;
    baseScale_ = 0;
}

void GoldCounter::update() {
    const int32_t gold = game.gold;
    const int32_t volume = game.bagVol;
    // With a volume of 100, 75 gold gives 300 > 300, still false, and 76 is the first to pass. The
    // 64-bit products cannot overflow.
    const bool nearFull = volume > 0 && int64_t{gold} * ROOM_FROM_DENOMINATOR > int64_t{volume} * ROOM_FROM_NUMERATOR &&
                          PlayField::around(*this) != nullptr;
    const int32_t room = nearFull ? volume : 0;
    if (gold == shown_ && room == shownVolume_) return;
    shown_ = gold;
    shownVolume_ = room;
    if (baseScale_ == 0) baseScale_ = scale;
    if (room == 0) {
        setText(engine::system::formatPoints(gold));
        scale = baseScale_;
        return;
    }
    setText(engine::system::formatPoints(gold) + " / " + engine::system::formatPoints(room, ""));
    updateView();
    const double wide = fieldWidth * baseScale_;
    // Measured from the base scale, so shrinking never accumulates: a width of 125 at scale 1
    // gives 0.8.
    scale = wide > ROOM_WIDTH ? baseScale_ * ROOM_WIDTH / wide : baseScale_;
}

}  // namespace gameObjects
