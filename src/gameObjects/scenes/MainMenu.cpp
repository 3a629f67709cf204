#include "gameObjects/scenes/MainMenu.h"

#include <vector>

#include "Dance.h"
#include "gameObjects/Pinata.h"

namespace gameObjects::scenes {

void MainMenu::newPreConstruction() {
    engine::MScene::newPreConstruction();
    pinata_ = nullptr;
}

void MainMenu::onShow() {
    const std::vector<Pinata*> found = findChildren<Pinata>();
    pinata_ = found.empty() ? nullptr : found.front();
    Dance::startDance();
}

void MainMenu::update() { Dance::update(pinata_); }

}  // namespace gameObjects::scenes
