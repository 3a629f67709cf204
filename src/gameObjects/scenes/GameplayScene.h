#pragma once
// The scene in which the game is played, and the front door of play for the data. The running state it shows is
// `GameState`; its jobs stand in the GameplaySaves, -Pain, -Equipment, -BagControl, -LevelFlow, -Hud and -Bees files.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"
#include "gameObjects/GameState.h"
#include "gameObjects/PlayField.h"

namespace engine {
class MButton;
class MFillSprite;
class MMovieClip;
class MSprite;
}  // namespace engine

namespace gameObjects {
class Pinata;
}  // namespace gameObjects

namespace gameObjects::scenes {

class GameplayScene : public engine::MScene, public PlayField {
public:
    static constexpr int32_t NEXT_LEVEL_DELAY = 200;

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // The owned level of the weapon in hand; its button shows from level 2.
        int32_t ownedWeaponLevel = 0;
        double tryasPow = 0;
        double bagDragOffset = 0;
        bool bagDragging = false;
        double painDecreasingSpeed = 0;
        double spasmX = 0;
        double spasmY = 0;
        int32_t spasmVideoCounter = 0;
        int32_t spasmVideoRejectionsCounter = 1;
    };
    static State classState;

    // ---- named children

    engine::MDisplayObjectContainer* backLayer = nullptr;
    engine::MDisplayObjectContainer* pinataLayer = nullptr;
    engine::MDisplayObjectContainer* handLayer = nullptr;
    engine::MSprite* leftHand = nullptr;
    engine::MFillSprite* bg = nullptr;
    engine::MFillSprite* bg2 = nullptr;
    engine::MSprite* hpBar = nullptr;
    engine::MSprite* hpBarFrame = nullptr;
    engine::MSprite* painBar = nullptr;
    engine::MSprite* painBarFrame = nullptr;
    engine::MButton* weaponBtn = nullptr;
    engine::MButton* dabceBtn = nullptr;
    engine::MMovieClip* shopAlertIcon = nullptr;

    // ---- class-wide operations

    static void load();
    static void save();
    static bool continuePossible();
    static void startNewGame();
    static void startNewGameSafe();
    static void continueGame();
    static void startLevel();
    static void reset();
    static void spawnBetweenBG(const std::string& name);
    // NaN picks a random place.
    static void splash(double x, double y);
    static void changeWeaponLevel();
    static void startDance();
    // pow, pain, accuracy and the candy price multiplier from the skills and the equipped items.
    static void computeHitNumbers();
    // The current scene when it is the gameplay scene, else null.
    static GameplayScene* shown();
    static bool isShown() { return shown() != nullptr; }

    // A rewarded video for the heal potion is ready.
    static bool isRevardedReady();

    // ---- scene operations

    void processTips();
    engine::MDisplayObjectContainer* layer(Layer which) const override;
    void addOnTop(engine::MDisplayObject* object) override;
    void removePinata() override;
    void applySpasm() override;
    void applyPoison() override;
    void showHealPotionDialogue();
    void showRewardedVideo();
    void healHand();
    void tryToShowAntispasmVideo();
    void finishSpasm();

    // ---- hooks

    void newPreConstruction() override;
    void constructor() override;
    void onShow() override;
    void onHide() override;
    void update() override;
    void onMouseDown(double x, double y) override;

    static void describe(engine::system::ClassBuilder<GameplayScene>& b);

private:
    static void loadWeapon();
    static void validateBagPosition(double offset);
    static bool pointerOverBag();
    static void loadPinata();
    static void nextLevel();
    // Readies the pools and layers for what the levels spawn, so that play makes no new object.
    void warmPools();
    Pinata* findPinata() const;
    void applyHandBlocker(const std::string& name);
    void showGlove();
    void showBag();
    void updateBars();
    void updateArrival();
    void updateLeftHand();
    // From level 5 on: one bee for every five levels, topped up every three minutes of play.
    void updateBees();

    engine::MSprite* fullBagMarker_ = nullptr;
    int32_t delayToNextLevel_ = 0;
    std::vector<engine::MDisplayObject*> bees_;
};

inline GameplayScene::State GameplayScene::classState;

}  // namespace gameObjects::scenes
