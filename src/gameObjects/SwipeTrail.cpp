#include "gameObjects/SwipeTrail.h"

#include <algorithm>
#include <cmath>

#include "engine/Lib.h"
#include "engine/MDisplayObject.h"
#include "gameObjects/PlayField.h"

namespace gameObjects {

void SwipeTrail::extend(double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    // Decoration: a library without the piece plays on without a trail.
    if (len <= 0 || !engine::Lib::hasObject(PIECE)) return;
    engine::MDisplayObject* piece = engine::Lib::loadObject(PIECE);
    piece->r = std::atan2(dy, dx);
    // The round ends overlap the neighbours' so the streak reads as one line.
    piece->scaleX = std::max(len, PIECE_LENGTH / 3) / PIECE_LENGTH * 1.2;
    PlayField::spawn((x0 + x1) / 2, (y0 + y1) / 2, piece);
}

}  // namespace gameObjects
