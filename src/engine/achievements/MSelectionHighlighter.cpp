/*
 * Keeps a four-cornered frame around the object last passed to select(). While an object is
 * selected, update() reads it afresh on each call, so the frame follows one that moves or turns:
 * the corners are placed in the frame's own coordinates, then the frame takes the object's global
 * position and rotation. The object is held by plain pointer, so it has to stay alive until
 * another select() replaces it.
 */
#include "engine/achievements/MSelectionHighlighter.h"

#include <cmath>

#include "engine/MButton.h"

namespace engine::achievements {

namespace {

// Alpha gained or lost per update, so a full fade takes about ten updates.
constexpr double FADE_STEP = 0.1;

}  // namespace

void MSelectionHighlighter::newPreConstruction() {
    MMovieClip::newPreConstruction();
    selectedObject = nullptr;
    lt = rt = lb = rb = nullptr;
}

void MSelectionHighlighter::constructor() {
    MMovieClip::constructor();
    select(nullptr);
}

void MSelectionHighlighter::select(MDisplayObject* object) {
    selectedObject = object;
    if (object) {
        resetTimeLine();
        play();
    } else {
        stop();
    }
}

void MSelectionHighlighter::placeCorners(double left, double top, double right, double bottom) {
    auto place = [](MSprite* corner, double cx, double cy) {
        if (!corner) return;
        corner->x = cx;
        corner->y = cy;
    };
    place(lt, left, top);
    place(rt, right, top);
    place(rb, right, bottom);
    place(lb, left, bottom);
}

void MSelectionHighlighter::update() {
    MDisplayObject* o = selectedObject;
    if (!o) {
        if (alpha > 0) alpha -= FADE_STEP;
        return;
    }
    if (alpha < 1) alpha += FADE_STEP;
    if (auto* button = dynamic_cast<MButton*>(o)) {
        const system::Rect& hit = button->rect;
        placeCorners(hit.x, hit.y, hit.x + hit.width, hit.y + hit.height);
    } else {
        // A width that is not a number gives no corners to place, so the frame is hidden and stays
        // where it was; it fades in from 0 once the width is a number.
        if (std::isnan(o->w_Global)) {
            alpha = 0;
            return;
        }
        // Absolute values keep lt at the smaller coordinates even when a global size is negative.
        const double w = std::abs(o->w_Global);
        const double h = std::abs(o->h_Global);
        placeCorners(-w, -h, w, h);
    }
    x = o->x_Global;
    y = o->y_Global;
    r = o->r_Global;
}

void MSelectionHighlighter::describe(system::ClassBuilder<MSelectionHighlighter>& b) {
    using T = MSelectionHighlighter;
    b.slot("lt", &T::lt).slot("rt", &T::rt).slot("lb", &T::lb).slot("rb", &T::rb);
}

}  // namespace engine::achievements
