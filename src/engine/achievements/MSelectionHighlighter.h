#pragma once
// The animated frame that marks the selected achievement or shop tab.
//
// Its four optional corner sprites go to the corners of the selected object: a button's hit rectangle, or
// any other object's drawn half-size. The frame fades in while something is selected and out while nothing is.

#include "engine/MMovieClip.h"
#include "engine/system/ClassBuilder.h"

namespace engine::achievements {

class MSelectionHighlighter : public MMovieClip {
public:
    MDisplayObject* selectedObject = nullptr;
    // Named slots for the corners: left-top, right-top, left-bottom, right-bottom.
    MSprite* lt = nullptr;
    MSprite* rt = nullptr;
    MSprite* lb = nullptr;
    MSprite* rb = nullptr;

    // With an object the frame's timeline restarts and plays; without one it stops.
    void select(MDisplayObject* object = nullptr);

    void newPreConstruction() override;
    void constructor() override;
    void update() override;

    static void describe(system::ClassBuilder<MSelectionHighlighter>& b);

private:
    void placeCorners(double left, double top, double right, double bottom);
};

}  // namespace engine::achievements
