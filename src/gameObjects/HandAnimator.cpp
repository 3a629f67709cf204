/*
 * After the base updates the clip, copies its position to the parent.
 */
#include "gameObjects/HandAnimator.h"

namespace gameObjects {

void HandAnimator::updateInner() {
    engine::MMovieClip::updateInner();
    if (!parent) return;
    parent->x = x;
    parent->y = y;
    parent->recalcGlobals();
}

}  // namespace gameObjects
