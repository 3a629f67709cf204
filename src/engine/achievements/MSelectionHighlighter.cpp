#include "engine/achievements/MSelectionHighlighter.h"

#include <cmath>

#include "engine/MButton.h"

namespace engine::achievements {

namespace {

void place(MDisplayObject* corner, double x, double y) {
    if (!corner) return;
    corner->x = x;
    corner->y = y;
}

}  // namespace

void MSelectionHighlighter::select(MDisplayObject* object) {
    selectedObject = object;
    if (object) {
        resetTimeLine();
        play();
    } else {
        stop();
    }
}

void MSelectionHighlighter::newPreConstruction() {
    MMovieClip::newPreConstruction();
    selectedObject = nullptr;
    lt = rt = lb = rb = nullptr;
}

void MSelectionHighlighter::constructor() {
    MMovieClip::constructor();
    select(nullptr);
}

void MSelectionHighlighter::placeCorners(double left, double top, double right, double bottom) {
    place(lt, left, top);
    place(rt, right, top);
    place(rb, right, bottom);
    place(lb, left, bottom);
}

void MSelectionHighlighter::update() {
    if (!selectedObject) {
        if (alpha > 0) alpha -= FADE_STEP;
        return;
    }
    if (alpha < 1) alpha += FADE_STEP;
    if (const auto* button = dynamic_cast<const MButton*>(selectedObject)) {
        const system::Rect& box = button->rect;
        placeCorners(box.x, box.y, box.x + box.width, box.y + box.height);
    } else {
        if (std::isnan(selectedObject->w_Global)) {
            alpha = 0;
            return;
        }
        const double w = std::abs(selectedObject->w_Global);
        const double h = std::abs(selectedObject->h_Global);
        placeCorners(-w, -h, w, h);
    }
    x = selectedObject->x_Global;
    y = selectedObject->y_Global;
    r = selectedObject->r_Global;
}

void MSelectionHighlighter::describe(system::ClassBuilder<MSelectionHighlighter>& b) {
    using T = MSelectionHighlighter;
    b.slot("lt", &T::lt).slot("rt", &T::rt).slot("lb", &T::lb).slot("rb", &T::rb);
}

}  // namespace engine::achievements
