// Hit numbers, the hand's pain, spasms and bee poison, and the offers that heal them.
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>
#include <string>

#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/ads/AdMobManager.h"
#include "engine/sound/Sounder.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Candy.h"
#include "gameObjects/Hand.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/scenes/GameplaySceneParts.h"

namespace gameObjects::scenes {

using engine::Lib;
using engine::MEngine;
using engine::MStage;
using engine::sound::Sounder;

// The figures are rebuilt from the player's own skills on every call, so repeated calls don't add
// up. Call it after the glove, weapon or bag changes; an empty slot adds nothing.
void GameplayScene::computeHitNumbers() {
    game.pow = game.playersPow;
    game.accuracy = game.playersAccuracy;
    game.pain = 1;
    double multiplier = 1;
    const ShopItem* items[] = {game.currentGlowe, game.currentWeapon, game.currentBag};
    for (const ShopItem* item : items) {
        if (!item) continue;
        game.pow += item->power;
        // An item's power counts towards pain too, on top of its own pain value.
        game.pain += item->power;
        game.accuracy += item->accuracy;
        game.pain += item->pain;
        multiplier += item->priceMultiplier;
    }
    game.pain = std::max(0, game.pain);
    // Pain above 6 counts half, in whole numbers: 11 becomes 6 + 5 / 2 = 8, while 6 stays 6.
    if (game.pain > 6) game.pain = 6 + (game.pain - 6) / 2;
    if (game.accuracy < 0)
        game.accuracy = -1 / game.accuracy;
    else if (game.accuracy == 0)
        game.accuracy = 1;
    game.pow = std::max(1, game.pow);
    Candy::classState.priceMultiplier = multiplier;
}

// Spasm and poison share the isSpasm flag, so neither starts while the other holds the hand. Only
// the spasm resets the HEALTH count.
void GameplayScene::applySpasm() {
    if (game.isSpasm) return;
    engine::achievements::AchievementButton::resetCount("HEALTH", 0);
    Sounder::snd(sound::SND_SPASM);
    applyHandBlocker("spasmPic");
}

void GameplayScene::applyPoison() {
    if (game.isSpasm) return;
    Sounder::snd(sound::SND_SPASM);
    applyHandBlocker("poisonPic");
}

void GameplayScene::applyHandBlocker(const std::string& name) {
    engine::MDisplayObject* blocker = Lib::loadObject(name);
    // The spot is kept in classState because update() pins the glove to it, with a tremble, until
    // the flag is cleared. Without a glove the pointer's place serves.
    classState.spasmX = game.currentGlowe ? game.currentGlowe->x : MEngine::mouseX;
    classState.spasmY = game.currentGlowe ? game.currentGlowe->y : MEngine::mouseY;
    blocker->x = classState.spasmX;
    blocker->y = classState.spasmY;
    addChild(blocker);
    game.isSpasm = true;
    if (game.currentGlowe) game.currentGlowe->stopAllSubAnimations();
}

void GameplayScene::finishSpasm() {
    game.isSpasm = false;
    if (game.currentGlowe) game.currentGlowe->playAllSubAnimations();
}

void GameplayScene::healHand() {
    Hand::heal();
    finishSpasm();
}

void GameplayScene::tryToShowAntispasmVideo() {
    if (!game.isSpasm) return;
    ++classState.spasmVideoCounter;
    // The offer gets rarer each time it is shown. With the rejections at 1, the second call
    // offers; they then stand at 2, so the next offer takes three calls. While no video is ready
    // the counter keeps climbing, and the first call that finds one makes the offer.
    if (classState.spasmVideoCounter > classState.spasmVideoRejectionsCounter && isRevardedReady()) {
        classState.spasmVideoCounter = 0;
        showHealPotionDialogue();
    }
}

void GameplayScene::showHealPotionDialogue() {
    auto* offer = Lib::load<engine::MDisplayObjectContainer>("healPotionQ");
    if (!offer) return;
    MStage::makeItModal(offer);
    // Showing the offer already counts as a rejection; showRewardedVideo sets the count back to 0
    // when the player accepts.
    ++classState.spasmVideoRejectionsCounter;
}

bool GameplayScene::isRevardedReady() { return engine::ads::AdMobManager::isRevardedReady(); }

void GameplayScene::showRewardedVideo() {
    classState.spasmVideoRejectionsCounter = 0;
    if (!isRevardedReady()) return;
    engine::ads::AdMobManager::showRewardedAd([] {
        // The scene is looked up when the reward arrives, not when the video starts, since a reset
        // may have dropped it in between.
        if (game.instance) game.instance->healHand();
        MStage::hideQuestion();
    });
}

}  // namespace gameObjects::scenes

namespace gameObjects {

using scenes::GameplayScene;

void PlayField::tryas(double power) {
    // The stronger shake wins, so a weak hit can't cut short a strong one; update() wears the
    // value down by 1 each time.
    GameplayScene::classState.tryasPow = std::max(GameplayScene::classState.tryasPow, power);
}

void PlayField::applyPain() {
    if (Hand::classState.healPotion > 0) return;
    // Each new hit makes recovery start slowly again, as update() speeds it up from this value.
    GameplayScene::classState.painDecreasingSpeed = 0;
    game.painLevel += game.pain;
    // The level is capped before the spasm starts, so the pain bar's share never passes 1 here.
    if (game.painLevel >= GameState::PAIN_MAX) {
        game.painLevel = GameState::PAIN_MAX;
        if (game.instance) game.instance->applySpasm();
    }
}

}  // namespace gameObjects
