#pragma once
// The scene shown after the last pinata is destroyed: the final achievement and the score submission.

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects::scenes {

class WinRoom : public engine::MScene {
public:
    // Submits the gold as the score and goes back to the main menu.
    static void submitHiscores();

    void onShow() override;

    static void describe(engine::system::ClassBuilder<WinRoom>& b);
};

}  // namespace gameObjects::scenes
