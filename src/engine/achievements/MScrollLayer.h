#pragma once
// A strip of content larger than the screen that follows the drag and springs back at its ends.
//
// The layer has no input of its own: it follows the stage's drag velocities, so every visible layer of a
// scene moves with the same drag. Its own position is the scroll offset of its content.

#include <functional>
#include <string>

#include "engine/MSprite.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Rect.h"
#include "platform/DesignSize.h"

namespace engine::achievements {

class MScrollLayer : public MSprite {
public:
    static constexpr system::Rect SCREEN_AREA{0, 0, platform::DESIGN_WIDTH, platform::DESIGN_HEIGHT};
    // Velocity that one arrow press gives to the stage's drag.
    static constexpr double ARROW_SPEED = 16;

    // ---- data fields

    // The window onto the content, in the parent's coordinates.
    system::Rect visibleArea = SCREEN_AREA;
    // The extent of the content, in the layer's own coordinates.
    system::Rect fullArea = SCREEN_AREA;

    // ---- glide state

    // A glide toward (targetX, targetY) is under way.
    bool scrolling = false;
    double targetX = 0;
    double targetY = 0;

    // Glides so that target comes to the screen centre; callback runs once on arrival and replaces any
    // earlier one. instantly jumps to 30 units short of the target on each axis. Without a target the
    // glide stops at once and its callback is dropped.
    void scrollTo(MDisplayObject* target, std::function<void()> callback = {}, bool instantly = false);
    // The direct child of that name; a name with no such child stops the glide like no target.
    void scrollTo(const std::string& childName, std::function<void()> callback = {}, bool instantly = false);

    // One push of the shared drag velocity, for arrow buttons.
    void scrollLeft();
    void scrollRight();
    void scrollUp();
    void scrollDown();

    // ---- hooks

    void newPreConstruction() override;
    void constructor() override;
    // Runs before the children are updated and before the layer moves by its speeds.
    void update() override;

    static void describe(system::ClassBuilder<MScrollLayer>& b);

private:
    std::function<void()> callback_;
};

}  // namespace engine::achievements
