#pragma once
// The first scene: a dancing pinata and the menu buttons.

#include "engine/MScene.h"

namespace gameObjects {
class Pinata;
}  // namespace gameObjects

namespace gameObjects::scenes {

class MainMenu : public engine::MScene {
public:
    void newPreConstruction() override;
    void onShow() override;
    void update() override;

private:
    // The first pinata of the menu, which dances to the menu music.
    Pinata* pinata_ = nullptr;
};

}  // namespace gameObjects::scenes
