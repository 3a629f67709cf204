#pragma once
// The animated frame that marks the selected achievement or shop tab: four corner pictures that sit on the
// corners of the selected object and fade in, and fade out again when nothing is selected.

#include "engine/MMovieClip.h"
#include "engine/system/ClassBuilder.h"

namespace engine::achievements {

class MSelectionHighlighter : public MMovieClip {
public:
    static constexpr double FADE_STEP = 0.1;

    MDisplayObject* selectedObject = nullptr;
    // Named slots for the corners, each optional.
    MDisplayObject* lt = nullptr;
    MDisplayObject* rt = nullptr;
    MDisplayObject* lb = nullptr;
    MDisplayObject* rb = nullptr;

    // With an object the frame's timeline restarts and plays; without one it stops.
    void select(MDisplayObject* object = nullptr);

    void newPreConstruction() override;
    void constructor() override;
    // Frames a button by its hit rectangle, anything else by its drawn half-size.
    void update() override;

    static void describe(system::ClassBuilder<MSelectionHighlighter>& b);

private:
    void placeCorners(double left, double top, double right, double bottom);
};

}  // namespace engine::achievements
