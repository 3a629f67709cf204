/*
 * Keeps one record per active touch in allPoints and links it both ways with the button it began
 * on. A record goes from take into allPoints, is moved by ID, and on removal is unlinked and
 * handed to pool_ for a later touch. Code that keeps a TouchPoint pointer past the end of its
 * touch may therefore find another touch in it.
 */
#include "engine/system/TouchPoint.h"

#include <algorithm>

#include "engine/MButton.h"

namespace engine::system {

TouchPoint* TouchPoint::take() {
    if (pool_.empty()) return new TouchPoint();
    TouchPoint* p = pool_.back();
    pool_.pop_back();
    return p;
}

void TouchPoint::release(TouchPoint* point) {
    point->owner = nullptr;
    pool_.push_back(point);
}

void TouchPoint::touchBegin(int32_t ID, double X, double Y, MButton* owner) {
    removeByID(ID);
    // A recycled record still holds its last touch's values, so every field is set below.
    TouchPoint* p = take();
    p->ID = ID;
    p->startX = p->X = X;
    p->startY = p->Y = Y;
    p->owner = owner;
    if (owner)
        owner->ownedTouch = p;
    else
        unownedTouch = p;
    allPoints.push_back(p);
}

void TouchPoint::touchMove(int32_t ID, double X, double Y) {
    if (TouchPoint* p = getByID(ID)) {
        p->X = X;
        p->Y = Y;
    }
}

void TouchPoint::touchEnd(int32_t ID) { removeByID(ID); }

void TouchPoint::removeByID(int32_t ID) {
    auto it = std::find_if(allPoints.begin(), allPoints.end(), [ID](const TouchPoint* p) { return p->ID == ID; });
    if (it == allPoints.end()) return;
    TouchPoint* p = *it;
    allPoints.erase(it);
    // A later touch on the same button may have taken over ownedTouch; that link must survive.
    if (p->owner && p->owner->ownedTouch == p) p->owner->ownedTouch = nullptr;
    if (unownedTouch == p) unownedTouch = nullptr;
    release(p);
}

TouchPoint* TouchPoint::getByID(int32_t ID) {
    for (TouchPoint* p : allPoints)
        if (p->ID == ID) return p;
    return nullptr;
}

void TouchPoint::clear() {
    unownedTouch = nullptr;
    for (TouchPoint* p : allPoints) {
        if (p->owner) p->owner->ownedTouch = nullptr;
        release(p);
    }
    allPoints.clear();
}

}  // namespace engine::system
