/*
 * Runs the scene of play from its construction through each update to its hiding. Construction
 * clears the pointers and marks the level as due; onShow then publishes the scene in `game`, sets
 * the level up if it is due, fits the equipment and computes the hit numbers. After that, update()
 * advances the dance, combo, shake, pain and arrival, working on the shared `game` and on
 * classState, and onHide saves. The PlayField functions at the end let other game objects reach
 * the scene without knowing its class, and describe() opens it to the data by name.
 */
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Dance.h"
#include "Star.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MDisplayObject.h"
#include "engine/MEngine.h"
#include "engine/MFillSprite.h"
#include "engine/MMovieClip.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/system/Random.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Candy.h"
#include "gameObjects/ComboBar.h"
#include "gameObjects/Economy.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/scenes/GameplaySceneParts.h"
#include "gameObjects/scenes/Shop.h"

namespace gameObjects::scenes {

using engine::Lib;
using engine::MStage;
using engine::system::Random;
using engine::system::Value;

GameplayScene* GameplayScene::shown() { return dynamic_cast<GameplayScene*>(MStage::currentScene); }

// The result can be null even for a known layer, as the pointers are empty until the scene's
// children are in place.
engine::MDisplayObjectContainer* GameplayScene::layer(Layer which) const {
    switch (which) {
    case Layer::back: return backLayer;
    case Layer::pinata: return pinataLayer;
    case Layer::hand: return handLayer;
    }
    return nullptr;
}

void GameplayScene::addOnTop(engine::MDisplayObject* object) { addChild(object); }

void GameplayScene::spawnBetweenBG(const std::string& name) {
    if (!game.instance) return;
    // Placed right after bg among the children, the object is drawn over that background and under
    // what follows.
    game.instance->addChildAfter(Lib::loadObject(name), game.instance->bg);
}

void GameplayScene::splash(double x, double y) { Star::splash(x, y); }

// A rebuilt scene must not keep pointers to its former children, so all of them are emptied here,
// the bees and the full-bag marker included. classState is left as it is.
void GameplayScene::newPreConstruction() {
    engine::MScene::newPreConstruction();
    backLayer = pinataLayer = handLayer = nullptr;
    leftHand = nullptr;
    bg = bg2 = nullptr;
    hpBar = hpBarFrame = painBar = painBarFrame = nullptr;
    weaponBtn = dabceBtn = nullptr;
    shopAlertIcon = nullptr;
    game.levelInitDue = true;
    fullBagMarker_ = nullptr;
    delayToNextLevel_ = 0;
    bees_.clear();
}

void GameplayScene::constructor() {
    engine::MScene::constructor();
    fullBagMarker_ = nullptr;
    Shop::init();
    game.currentGlowe = nullptr;
    game.currentWeapon = nullptr;
    game.currentBag = nullptr;
    game.levelInitDue = true;
}

void GameplayScene::onShow() {
    // This has to come first: loadPinata works through game.instance and does nothing while it is
    // null.
    game.currentScene = game.instance = this;
    classState.tryasPow = 0;
    y = 0;
    scale = 1;
    // Only a new or reset level passes here. Coming back from another scene keeps the pain, the
    // time, a running spasm and the piñata as they were.
    if (game.levelInitDue) {
        game.painLevel = 0;
        warmPools();
        loadPinata();
        game.levelInitDue = false;
        game.time = 0;
        game.isSpasm = false;
        music_intro = sound::MUS_SHOW;
    } else {
        music_intro = 0;
    }
    Pinata* found = findPinata();
    // A piñata without health may still hang in the layer. It counts as none, so that
    // updateArrival goes on counting towards the next level.
    game.pinata = found && found->curHP > 0 ? found : nullptr;
    showGlove();
    loadWeapon();
    showBag();
    if (game.currentBag) {
        game.bagTopEdge = engine::MEngine::H - game.currentBag->bagRect.height;
        game.bagVol = game.currentBag->volume;
        game.currentBag->refreshCandiesLevel();
    }
    refreshBagsBounds();
    if (game.currentBag) game.currentBag->onShow();
    if (game.currentGlowe) game.currentGlowe->onShow();
    if (game.currentWeapon) game.currentWeapon->onShow();
    // The sums read the glove, weapon and bag now in `game`, so they come after all three have
    // been shown.
    computeHitNumbers();
}

void GameplayScene::onHide() {
    ComboBar::onHide();
    Dance::stopDance();
    save();
}

void GameplayScene::update() {
    Dance::update(game.pinata);
    ComboBar::updateCombo();
    game.time += 1;

    // The marker exists only while the bag is full and no dance is going on; otherwise it is
    // removed and its pointer emptied, so that it can be loaded again later.
    if (game.currentBag && game.gold >= game.bagVol && !Dance::classState.danceIsGoing) {
        if (!fullBagMarker_) {
            fullBagMarker_ = Lib::load<engine::MSprite>("bagFullPic");
            if (fullBagMarker_) {
                fullBagMarker_->x = game.currentBag->x;
                addChild(fullBagMarker_);
            }
        }
        if (fullBagMarker_) {
            // The marker is drawn to the bag with damping: at rest and 40 away, its speed becomes
            // (0 + 2) * 0.5 = 1.
            fullBagMarker_->xSpeed += (game.currentBag->x - fullBagMarker_->x) / 20;
            fullBagMarker_->xSpeed *= 0.5;
        }
    } else if (fullBagMarker_) {
        fullBagMarker_->remove();
        fullBagMarker_ = nullptr;
    }

    if (classState.tryasPow > 0) {
        classState.tryasPow -= 1;
        // The shake fades as its power falls: a power of 3 drops to 2 and gives y = |sin(2) * 2|,
        // about 1.82. Below 1 the scene is put back at exactly 0, so it can't come to rest off its
        // place.
        y = classState.tryasPow < 1 ? 0 : std::abs(std::sin(classState.tryasPow) * classState.tryasPow);
    }

    if (game.painLevel > 0) {
        // Recovery gathers speed: after a hit the updates take off 0.01, 0.02, 0.03 and so on,
        // about 50 over the first hundred.
        classState.painDecreasingSpeed += 0.01;
        game.painLevel = std::max(0.0, game.painLevel - classState.painDecreasingSpeed);
    }

    // The offset swings between -5 and 5 and is 0 without a spasm, which also brings the pain bar
    // and its frame back to the middle.
    const double tremble = game.isSpasm ? std::sin(game.time) * 5 : 0;
    if (painBar) painBar->midX = tremble;
    if (painBarFrame) painBarFrame->midX = tremble;
    if (game.isSpasm && game.currentGlowe) {
        game.currentGlowe->x = classState.spasmX + tremble;
        game.currentGlowe->y = classState.spasmY;
    }

    // The bars come after the pain has eased, so they show this update's level; a piñata that
    // updateArrival loads appears in them on the next one.
    updateBars();
    Candy::classState.textAlreadySpawned = false;
    updateArrival();
    updateLeftHand();
    updateBees();
}

// The strings are the names the data uses, so renaming a member in C++ must leave them alone.
// Among the static fields only gold has a setter, and it goes through Economy::set instead of
// writing game.gold directly.
void GameplayScene::describe(engine::system::ClassBuilder<GameplayScene>& b) {
    using T = GameplayScene;
    using engine::system::Reflected;
    b.slot("backLayer", &T::backLayer)
        .slot("pinataLayer", &T::pinataLayer)
        .slot("handLayer", &T::handLayer)
        .slot("leftHand", &T::leftHand)
        .slot("bg", &T::bg)
        .slot("bg2", &T::bg2)
        .slot("hpBar", &T::hpBar)
        .slot("hpBarFrame", &T::hpBarFrame)
        .slot("painBar", &T::painBar)
        .slot("painBarFrame", &T::painBarFrame)
        .slot("weaponBtn", &T::weaponBtn)
        .slot("dabceBtn", &T::dabceBtn)
        .slot("shopAlertIcon", &T::shopAlertIcon)
        .method("processTips", &T::processTips)
        .method("removePinata", &T::removePinata)
        .method("applySpasm", &T::applySpasm)
        .method("applyPoison", &T::applyPoison)
        .method("showHealPotionDialogue", &T::showHealPotionDialogue)
        .method("showRewardedVideo", &T::showRewardedVideo)
        .method("healHand", &T::healHand)
        .method("tryToShowAntispasmVideo", &T::tryToShowAntispasmVideo)
        .method("finishSpasm", &T::finishSpasm)
        .staticField("currentScene", [] { return Value(static_cast<Reflected*>(game.currentScene)); })
        .staticField("instance", [] { return Value(static_cast<Reflected*>(game.instance)); })
        .staticField(
            "gold", [] { return Value(game.gold); }, [](const Value& v) { Economy::set(v.toInt()); })
        .staticField("currentLevel", [] { return Value(game.currentLevel); })
        .staticField("painLevel", [] { return Value(game.painLevel); })
        .staticField("isSpasm", [] { return Value(game.isSpasm); })
        .staticField("time", [] { return Value(game.time); })
        .staticField("currentWeaponLvl", [] { return Value(game.currentWeaponLvl); })
        .staticMethod("load", load)
        .staticMethod("save", save)
        .staticMethod("continuePossible", continuePossible)
        .staticMethod("startNewGame", startNewGame)
        .staticMethod("startNewGameSafe", startNewGameSafe)
        .staticMethod("continueGame", continueGame)
        .staticMethod("startLevel", startLevel)
        .staticMethod("reset", reset)
        .staticMethod("refreshBagsBounds", refreshBagsBounds)
        .staticMethod("changeWeaponLevel", changeWeaponLevel)
        .staticMethod("applyPain", applyPain)
        .staticMethod("startDance", startDance)
        .staticMethod("splash", [] { splash(std::nan(""), std::nan("")); })
        .staticMethod("tryas", tryas)
        .staticMethod("spawnBetweenBG", [](const std::string* name) {
            // A call without a name spawns nothing and still returns an empty value.
            if (name) spawnBetweenBG(*name);
            return Value();
        });
}

}  // namespace gameObjects::scenes

namespace gameObjects {

using scenes::GameplayScene;

PlayField* PlayField::shown() { return GameplayScene::shown(); }

// Unlike shown(), this also finds the scene while another one is current; it is null before the
// first show and after a reset that drops the scene.
PlayField* PlayField::running() { return game.instance; }

// Null when the object stands in no scene or in one of another class, since the cast then fails.
PlayField* PlayField::around(const engine::MDisplayObject& object) {
    return dynamic_cast<GameplayScene*>(object.findParent<engine::MScene>());
}

void PlayField::spawn(double x, double y, engine::MDisplayObject* object) {
    if (!object) return;
    // The caller hands the object over: without a scene or hand layer to hold it, it is removed
    // here instead of being left without a parent.
    if (!game.instance || !game.instance->handLayer) {
        object->remove();
        return;
    }
    object->x = x;
    object->y = y;
    game.instance->handLayer->addChild(object);
}

}  // namespace gameObjects
