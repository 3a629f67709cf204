#include "gameObjects/scenes/MainMenu.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "Dance.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/ads/GoogleAnality.h"
#include "engine/ads/HiscoreManager.h"
#include "engine/ads/RatePromptManager.h"
#include "engine/ads/ServiceIds.h"
#include "engine/sound/Music.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SavedGame.h"

namespace gameObjects::scenes {

using engine::MEngine;
using engine::MStage;
using engine::ads::GoogleAnality;
using engine::ads::HiscoreManager;
using engine::ads::ServiceIds;

void MainMenu::submit(int32_t score) {
    HiscoreManager::submitScores(ServiceIds::leaderboard(), score, ServiceIds::secondLeaderboard());
}

void MainMenu::showLeaderboard() {
    HiscoreManager::showLeaderboard(ServiceIds::leaderboard(), ServiceIds::secondLeaderboard());
}

void MainMenu::ratePromptShow() { engine::ads::RatePromptManager::incrementEvent(0, RATE_PROMPT_EVENTS, 0, 0); }

void MainMenu::stopMusic() {
    engine::sound::Music::stop();
    Dance::stopDance();
}

void MainMenu::newPreConstruction() {
    engine::MScene::newPreConstruction();
    exitBtn = nullptr;
    fader = nullptr;
    playBtnClip = nullptr;
    pinata = nullptr;
}

void MainMenu::constructor() {
    engine::MScene::constructor();

    MStage::onExitCallback = [] {
        GoogleAnality::trackEvent("System", "Exit", "at level " + std::to_string(game.currentLevel));
    };
    GoogleAnality::trackEvent("System", "GameLaunched", "game started");
}

void MainMenu::onShow() {
    // The first level's pinata hangs in the holder. It is added here, once the scene is built: a library
    // reference, or an object added while the scene is still being constructed, would be constructed a
    // second time with the scene and get a second pair of ropes.
    auto* holder = find<engine::MDisplayObjectContainer>("pinataHolder");
    if (holder && holder->childrens.empty() && engine::Lib::hasObject(MENU_PINATA))
        holder->addChild(engine::Lib::loadObject(MENU_PINATA));
    const std::vector<Pinata*> found = findChildren<Pinata>();
    pinata = found.empty() ? nullptr : found.front();
    Dance::startDance(PlayField::shown() != nullptr);
    if (playBtnClip)
        for (engine::MMovieClip* clip : playBtnClip->findChildren<engine::MMovieClip>()) {
            clip->resetTimeLine();
            clip->stop();
        }
    if (fader) fader->visible = true;
    // The play button says what it will do: carry on with the saved game or start one.
    if (auto* label = find<engine::MTextField>("playLabel"))
        label->setTranslatableText(SavedGame::continuePossible() ? "CONTINUE" : "PLAY");
    showTrophyState();
    placeServiceButtons();
}

void MainMenu::showTrophyState() {
    const auto& records = engine::achievements::AchievementButton::records();
    const bool earned = std::any_of(records.begin(), records.end(),
                                    [](const engine::achievements::AchievementButton* a) { return a->gived; });
    if (engine::MDisplayObject* locked = getChildrenByNameRecursive("trophyLocked")) locked->visible = !earned;
    if (engine::MDisplayObject* shown = getChildrenByNameRecursive("trophyEarned")) shown->visible = earned;
}

void MainMenu::placeServiceButtons() {
    engine::MDisplayObject* podium = getChildrenByNameRecursive("leaderboardBtn");
    if (!podium || !podium->visible) return;
    if (MEngine::hasHost() && MEngine::host().gameServices().isSupported()) return;
    // Without game services there is no leaderboard to open; the records take the podium's place.
    podium->visible = false;
    if (engine::MDisplayObject* records = getChildrenByNameRecursive("recordsBtn")) records->x = podium->x;
}

void MainMenu::update() { Dance::update(pinata); }

void MainMenu::describe(engine::system::ClassBuilder<MainMenu>& b) {
    using T = MainMenu;
    b.slot("exitBtn", &T::exitBtn)
        .slot("fader", &T::fader)
        .slot("playBtnClip", &T::playBtnClip)
        .staticMethod("submit", [](std::optional<int32_t> score) { submit(score.value_or(game.gold)); })
        .staticMethod("showLeaderboard", showLeaderboard)
        .staticMethod("ratePromptShow", ratePromptShow)
        .staticMethod("stopMusic", stopMusic);
}

}  // namespace gameObjects::scenes
