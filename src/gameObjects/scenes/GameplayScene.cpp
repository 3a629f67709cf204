#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Star.h"
#include "engine/FlyText.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MFillSprite.h"
#include "engine/MMovieClip.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/ads/AdMobManager.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Helpers.h"
#include "engine/system/Keys.h"
#include "engine/system/MLocale.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Candy.h"
#include "gameObjects/ComboBar.h"
#include "gameObjects/CrackItem.h"
#include "gameObjects/Economy.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SaveRepair.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/VipLetter.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/scenes/Shop.h"

namespace gameObjects::scenes {

using engine::Lib;
using engine::MEngine;
using engine::MStage;
using engine::sound::Music;
using engine::sound::Sounder;
using engine::system::MLocale;
using engine::system::Random;
using engine::system::Settings;
using engine::system::Value;

namespace {

// One bee for every five levels, topped up at tick 15 and then every three minutes.
constexpr int32_t BEE_LEVELS = 5;
constexpr int32_t BEE_PERIOD = 10800;
constexpr int32_t BEE_TICK = 15;
constexpr double PINATA_START_X = 820 + 340;
constexpr double PINATA_REST_X = 410;
constexpr double DEFAULT_BAG_X = 240;
// The global x of a node whose globals were never computed.
constexpr double UNPLACED = -100000;

std::string levelName(int32_t level) { return "pinata_" + std::to_string(level); }

std::string savedName(const char* key, const char* fallback) { return Settings::read(key, Value(fallback)).toText(); }

template <class T>
T* loadAs(const std::string& name) {
    engine::MDisplayObject* o = Lib::loadObject(name);
    if (auto* typed = dynamic_cast<T*>(o)) return typed;
    o->remove();
    return nullptr;
}

}  // namespace

// ---- saved game ---------------------------------------------------------------

void GameplayScene::load() {
    SaveRepair::repair();
    game.playersAccuracy = Settings::read("playersAccuracy", Value(1)).toInt();
    game.currentLevel = Settings::read("currentLevel", Value(1)).toInt();
    game.candiesValue = Settings::read("candiesValue", Value(2)).toInt();
    Economy::set(Settings::read("gold", Value(0)).toInt());
    game.playersPow = Settings::read("playersPow", Value(1)).toInt();
}

void GameplayScene::save() {
    if (game.pinata) Settings::write("HP", Value(game.pinata->curHP));
    // A piñata beaten in the pause before the next one is saved as won, so a restart does not bring it back whole.
    const bool beaten = !game.pinata && game.instance && !game.instance->needInit_ &&
                        Lib::hasObject(levelName(game.currentLevel)) &&
                        Lib::hasObject(levelName(game.currentLevel + 1));
    if (beaten) Settings::clear("HP");
    if (game.currentBag) {
        const double gx = game.currentBag->x_Global;
        const bool placed = std::isfinite(gx) && gx != 0 && gx != UNPLACED;
        Settings::write("bagX", Value(placed ? gx : game.currentBag->x));
    }
    Settings::write("currentLevel", Value(beaten ? game.currentLevel + 1 : game.currentLevel));
    Settings::write("candiesValue", Value(game.candiesValue));
    Settings::write("gold", Value(game.gold));
    Settings::write("playersAccuracy", Value(game.playersAccuracy));
    Settings::write("playersPow", Value(game.playersPow));
}

bool GameplayScene::continuePossible() {
    const Value level = Settings::read("currentLevel");
    return !level.isNone() && Lib::hasObject(levelName(level.toInt()));
}

void GameplayScene::startNewGame() {
    reset();
    startLevel();
}

void GameplayScene::startNewGameSafe() {
    if (!continuePossible()) {
        startNewGame();
        return;
    }
    MStage::showQuestion(
        MLocale::g("SUREENEW_TITLE"), MLocale::g("SUREENEW_TEXT"), MLocale::g("YES"), [] { startNewGame(); },
        MLocale::g("NO"));
}

void GameplayScene::continueGame() {
    if (!continuePossible()) {
        startNewGame();
        return;
    }
    if (game.instance) {
        MStage::showItSceneNow(game.instance);
        return;
    }
    load();
    startLevel();
}

void GameplayScene::startLevel() { MStage::showItSceneNow("level1"); }

void GameplayScene::reset() {
    Settings::clearAll(false);
    load();
    if (!game.instance) return;
    game.instance->removePinata();
    game.instance->needInit_ = true;
    if (MStage::currentScene == game.instance ||
        std::ranges::find(MStage::showStack, game.instance) != MStage::showStack.end())
        return;
    // A new game starts in a scene built afresh: the hints come back, and nothing of the old game (candy in
    // flight, bees, title letters) is left over. The bag goes first, as it takes its front part along.
    if (game.currentBag) game.currentBag->remove();
    Lib::forgetStaticScene(game.instance->nameInLib);
    game.instance = game.currentScene = nullptr;
    game.currentGlowe = nullptr;
    game.currentWeapon = nullptr;
}

std::string GameplayScene::getCurrentItem(const std::string& type) {
    const Value v = Settings::read("current_" + type);
    return v.isNone() ? std::string() : v.toText();
}

void GameplayScene::setCurrentItem(const std::string& type, const std::string& name) {
    if (type == "weapon") Settings::write("currentWeaponLvl", Value(-1));
    if (getCurrentItem(type) != name) Settings::write("current_" + type, Value(name));
}

// ---- helpers for the other objects ------------------------------------------------

GameplayScene* GameplayScene::shown() { return dynamic_cast<GameplayScene*>(MStage::currentScene); }

void GameplayScene::spawn(double x, double y, engine::MDisplayObject* object) {
    if (!object) return;
    if (!game.instance || !game.instance->handLayer) {
        object->remove();
        return;
    }
    object->x = x;
    object->y = y;
    game.instance->handLayer->addChild(object);
}

void GameplayScene::spawnBetweenBG(const std::string& name) {
    if (!game.instance) return;
    game.instance->addChildAfter(Lib::loadObject(name), game.instance->bg);
}

void GameplayScene::refreshBagsBounds() {
    Bag* bag = game.currentBag;
    if (bag && game.instance && game.instance->handLayer && bag->parent == game.instance->handLayer) {
        Candy::state.bagLeft = bag->x + bag->bagRect.x;
        Candy::state.bagRight = bag->x + bag->bagRect.x + bag->bagRect.width;
        Candy::state.bagLeftJ = bag->x + bag->rect.x;
        Candy::state.bagRightJ = bag->x + bag->rect.x + bag->rect.width;
    } else {
        Candy::state.bagLeft = Candy::state.bagRight = Candy::state.bagLeftJ = Candy::state.bagRightJ = -1000;
    }
}

void GameplayScene::tryas(double power) { state.tryasPow = std::max(state.tryasPow, power); }

void GameplayScene::splash(double x, double y) {
    if (std::isnan(x)) x = 100 + Random::next() * 620;
    if (std::isnan(y)) y = 100 + Random::next() * 200;
    engine::MScene* scene = MStage::currentScene;
    if (!scene) return;
    Star::burst(scene, x, y);
}

// ---- hit numbers and pain ----------------------------------------------------------------

void GameplayScene::computeHitNumbers() {
    game.pow = game.playersPow;
    game.accuracy = game.playersAccuracy;
    game.pain = 1;
    double multiplier = 1;
    const ShopItem* items[] = {game.currentGlowe, game.currentWeapon, game.currentBag};
    for (const ShopItem* item : items) {
        if (!item) continue;
        game.pow += item->power;
        game.pain += item->power;
        game.accuracy += item->accuracy;
        game.pain += item->pain;
        multiplier += item->priceMultiplier;
    }
    game.pain = std::max(0, game.pain);
    if (game.pain > 6) game.pain = 6 + (game.pain - 6) / 2;
    if (game.accuracy < 0)
        game.accuracy = -1 / game.accuracy;
    else if (game.accuracy == 0)
        game.accuracy = 1;
    game.pow = std::max(1, game.pow);
    Candy::state.priceMultiplier = multiplier;
}

void GameplayScene::applyPain() {
    if (Hand::state.healPotion > 0) return;
    state.painDecreasingSpeed = 0;
    game.painLevel += game.pain;
    if (game.painLevel >= GameState::PAIN_MAX) {
        game.painLevel = GameState::PAIN_MAX;
        if (game.instance) game.instance->applySpasm();
    }
}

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
    state.spasmX = game.currentGlowe ? game.currentGlowe->x : MEngine::mouseX;
    state.spasmY = game.currentGlowe ? game.currentGlowe->y : MEngine::mouseY;
    blocker->x = state.spasmX;
    blocker->y = state.spasmY;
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
    ++state.spasmVideoCounter;
    if (state.spasmVideoCounter > state.spasmVideoRejectionsCounter && isRevardedReady()) {
        state.spasmVideoCounter = 0;
        showHealPotionDialogue();
    }
}

void GameplayScene::showHealPotionDialogue() {
    auto* offer = loadAs<engine::MDisplayObjectContainer>("healPotionQ");
    if (!offer) return;
    MStage::makeItModal(offer);
    ++state.spasmVideoRejectionsCounter;
}

bool GameplayScene::isRevardedReady() { return engine::ads::AdMobManager::isRevardedReady(); }

void GameplayScene::showRewardedVideo() {
    state.spasmVideoRejectionsCounter = 0;
    if (!isRevardedReady()) return;
    engine::ads::AdMobManager::showRewardedAd([] {
        if (game.instance) game.instance->healHand();
        MStage::hideQuestion();
    });
}

// ---- weapons ------------------------------------------------------------------------------

void GameplayScene::loadWeapon() {
    const std::string name = savedName("current_weapon", "def_weapon");
    state.ownedWeaponLevel = Shop::getVeaponLevelIHave(name);
    int32_t selected = Settings::read("currentWeaponLvl", Value(-1)).toInt();
    if (selected == -1) selected = state.ownedWeaponLevel;
    game.currentWeaponLvl = selected;
    if (game.instance && game.instance->weaponBtn) game.instance->weaponBtn->visible = state.ownedWeaponLevel > 1;
    const std::string libName = selected > 1 ? name + std::to_string(selected) : name;
    if (!game.currentWeapon || game.currentWeapon->name != libName) {
        if (game.currentWeapon) game.currentWeapon->remove();
        game.currentWeapon = loadAs<Weapon>(libName);
        if (!game.currentWeapon) return;
        game.currentWeapon->name = libName;
        game.currentWeapon->x = 0;
        game.currentWeapon->y = 0;
    }
    if (!game.currentWeapon->parent && game.currentGlowe) {
        auto* holder =
            dynamic_cast<engine::MDisplayObjectContainer*>(game.currentGlowe->getChildrenByNameRecursive("weaponC"));
        (holder ? holder : game.currentGlowe)->addChild(game.currentWeapon);
    }
}

void GameplayScene::changeWeaponLevel() {
    if (game.pinata) game.pinata->beamDelay = 20;
    int32_t selected = game.currentWeaponLvl - 1;
    if (selected < 1) selected = state.ownedWeaponLevel;
    if (game.currentGlowe) splash(game.currentGlowe->x + 30, game.currentGlowe->y - 80);
    Settings::write("currentWeaponLvl", Value(selected));
    loadWeapon();
    if (game.currentGlowe) game.currentGlowe->forceback();
}

void GameplayScene::startDance() {
    if (!game.pinata) return;
    Dance::startDance();
    Music::resetPosition(sound::MUS_DANCE_INTRO, sound::MUS_DANCE);
    Music::playMusic(sound::MUS_DANCE_INTRO, sound::MUS_DANCE);
    engine::FlyText::flyText(MLocale::g("LETSDANCE"), 410, 240, "vipText");
}

// ---- pinatas ----------------------------------------------------------------------------------

// Pinatas live in their layer; a search of the whole scene would also walk every candy in flight.
Pinata* GameplayScene::findPinata() const {
    if (!pinataLayer) return nullptr;
    for (engine::MDisplayObject* o : pinataLayer->childrens)
        if (auto* p = dynamic_cast<Pinata*>(o)) return p;
    return nullptr;
}

void GameplayScene::removePinata() {
    if (Pinata* p = findPinata()) p->remove();
    game.pinata = nullptr;
}

void GameplayScene::loadPinata() {
    GameplayScene* scene = game.instance;
    if (!scene) return;
    scene->removePinata();
    const std::string name = levelName(game.currentLevel);
    if (!Lib::hasObject(name)) {
        MStage::showItSceneNow("winroom", "longFader");
        return;
    }
    Music::playMusic(sound::MUS_SHOW, 0);
    VipLetter::showText(MLocale::g(name));
    Pinata* p = loadAs<Pinata>(name);
    if (!p || !scene->pinataLayer) {
        if (p) p->remove();
        return;
    }
    p->x = 0;
    scene->pinataLayer->addChild(p);
    scene->pinataLayer->x = PINATA_START_X;
    const double full = p->HP;
    const double saved = Settings::read("HP", Value(full)).toNumber();
    CrackItem::state.noSound = true;
    p->damage(full - std::min(full, std::max(1.0, saved)), 0, 0, 0, 0);
    CrackItem::state.noSound = false;
    Weapon::onPinataLoaded();
    game.pinata = p->curHP > 0 ? p : nullptr;
}

void GameplayScene::nextLevel() {
    game.currentLevel += 1;
    Settings::clear("HP");
    loadPinata();
    save();
}

void GameplayScene::processTips() {
    if (game.gold <= 5) return;
    auto play = [](engine::MDisplayObject* o) {
        if (auto* clip = dynamic_cast<engine::MMovieClip*>(o)) clip->play();
    };
    if (pinataLayer) {
        if (auto* tip1 = dynamic_cast<engine::MMovieClip*>(pinataLayer->getChildrenByName("tip1"))) {
            tip1->play();
            play(getChildrenByNameRecursive("tip2"));
            play(getChildrenByNameRecursive("tip3"));
        }
    }
    if (game.currentBag && game.currentBag->x != DEFAULT_BAG_X)
        if (auto* tip3 = dynamic_cast<engine::MDisplayObjectContainer*>(getChildrenByNameRecursive("tip3")))
            play(tip3->getChildrenByName("tipSub"));
}

// ---- showing and hiding ---------------------------------------------------------------------------

void GameplayScene::newPreConstruction() {
    engine::MScene::newPreConstruction();
    backLayer = pinataLayer = handLayer = nullptr;
    leftHand = nullptr;
    bg = bg2 = nullptr;
    hpBar = hpBarFrame = painBar = painBarFrame = nullptr;
    weaponBtn = dabceBtn = nullptr;
    shopAlertIcon = nullptr;
    needInit_ = true;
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
    needInit_ = true;
}

void GameplayScene::onShow() {
    game.currentScene = game.instance = this;
    state.tryasPow = 0;
    y = 0;
    scale = 1;
    if (needInit_) {
        game.painLevel = 0;
        loadPinata();
        needInit_ = false;
        game.time = 0;
        game.isSpasm = false;
        music_intro = sound::MUS_SHOW;
    } else {
        music_intro = 0;
    }
    Pinata* found = findPinata();
    game.pinata = found && found->curHP > 0 ? found : nullptr;
    showGlove();
    loadWeapon();
    showBag();
    if (game.currentBag) {
        game.bagTopEdge = 480 - game.currentBag->bagRect.height;
        game.bagVol = game.currentBag->volume;
        game.currentBag->refreshCandiesLevel();
    }
    refreshBagsBounds();
    if (game.currentBag) game.currentBag->onShow();
    if (game.currentGlowe) game.currentGlowe->onShow();
    if (game.currentWeapon) game.currentWeapon->onShow();
    computeHitNumbers();
}

void GameplayScene::showGlove() {
    const std::string name = savedName("current_glowe", "def_glowe");
    if (!game.currentGlowe || game.currentGlowe->name != name) {
        if (game.currentWeapon && game.currentWeapon->parent) game.currentWeapon->detachFromParent();
        if (game.currentGlowe) game.currentGlowe->remove();
        game.currentGlowe = loadAs<Hand>(name);
        if (game.currentGlowe) {
            game.currentGlowe->name = name;
            if (handLayer) handLayer->addChild(game.currentGlowe);
        }
    }
    if (game.currentGlowe) {
        game.currentGlowe->x = MEngine::mouseX;
        game.currentGlowe->y = MEngine::mouseY;
    }
}

void GameplayScene::showBag() {
    const std::string name = savedName("current_bag", "def_bag");
    if (game.currentBag && game.currentBag->name == name) return;
    if (game.currentBag) game.currentBag->remove();
    game.currentBag = loadAs<Bag>(name);
    if (!game.currentBag) return;
    Bag* bag = game.currentBag;
    bag->name = name;
    bag->x = std::min(820.0, Settings::read("bagX", Value(DEFAULT_BAG_X)).toNumber());
    bag->y = 480 - (bag->bagRect.y + bag->bagRect.height);
    if (leftHand) {
        leftHand->x = bag->x;
        validateBagPosition(0);
    }
    if (!handLayer) return;
    handLayer->addChildAt(bag, 0);
    if (bag->front) {
        bag->front->y += bag->y;
        handLayer->addChildAt(bag->front, 1);
    }
}

void GameplayScene::validateBagPosition(double offset) {
    Bag* bag = game.currentBag;
    engine::MSprite* hand = game.instance ? game.instance->leftHand : nullptr;
    if (!bag || !hand) return;
    const double lo = -bag->leftMovementLimit - offset;
    const double hi = 820 - bag->rightMovementLimit - offset;
    hand->x = std::max(lo, std::min(hi, hand->x));
    bag->x = hand->x + offset;
}

void GameplayScene::onHide() {
    ComboBar::onHide();
    stopDance();
    save();
}

// ---- per tick ----------------------------------------------------------------------------------

void GameplayScene::update() {
    Dance::update(game.pinata);
    ComboBar::updateCombo();
    game.time += 1;

    if (game.currentBag && game.gold >= game.bagVol && !danceIsGoing()) {
        if (!fullBagMarker_) {
            fullBagMarker_ = loadAs<engine::MSprite>("bagFullPic");
            if (fullBagMarker_) {
                fullBagMarker_->x = game.currentBag->x;
                addChild(fullBagMarker_);
            }
        }
        if (fullBagMarker_) {
            fullBagMarker_->xSpeed += (game.currentBag->x - fullBagMarker_->x) / 20;
            fullBagMarker_->xSpeed *= 0.5;
        }
    } else if (fullBagMarker_) {
        fullBagMarker_->remove();
        fullBagMarker_ = nullptr;
    }

    if (state.tryasPow > 0) {
        state.tryasPow -= 1;
        y = state.tryasPow < 1 ? 0 : std::abs(std::sin(state.tryasPow) * state.tryasPow);
    }

    if (game.painLevel > 0) {
        state.painDecreasingSpeed += 0.01;
        game.painLevel = std::max(0.0, game.painLevel - state.painDecreasingSpeed);
    }

    const double tremble = game.isSpasm ? std::sin(game.time) * 5 : 0;
    if (painBar) painBar->midX = tremble;
    if (painBarFrame) painBarFrame->midX = tremble;
    if (game.isSpasm && game.currentGlowe) {
        game.currentGlowe->x = state.spasmX + tremble;
        game.currentGlowe->y = state.spasmY;
    }

    updateBars();
    Candy::state.textAlreadySpawned = false;
    updateArrival();
    updateLeftHand();
    updateBees();
}

void GameplayScene::updateBees() {
    const size_t wanted = static_cast<size_t>(std::max(0, game.currentLevel / BEE_LEVELS));
    if (wanted == 0) return;
    std::erase_if(bees_, [this](engine::MDisplayObject* bee) { return bee->findParent<GameplayScene>() != this; });
    if (game.time % BEE_PERIOD != BEE_TICK || !handLayer) return;
    while (bees_.size() < wanted) {
        engine::MDisplayObject* bee = Lib::loadObject("bee");
        handLayer->addChild(bee);
        bees_.push_back(bee);
    }
}

void GameplayScene::updateBars() {
    const bool alive = game.pinata != nullptr;
    if (dabceBtn) dabceBtn->x = engine::system::stepTo(dabceBtn->x, alive ? 36 : -70, 6);
    for (engine::MSprite* s : {hpBar, hpBarFrame})
        if (s) s->visible = alive;
    if (alive && hpBar) {
        const double f = game.pinata->HP != 0 ? static_cast<double>(game.pinata->curHP) / game.pinata->HP : 0;
        hpBar->midY = -119 * f;
        hpBar->scaleY = 14.95 * f;
    }
    if (painBar) {
        const double f = game.painLevel / GameState::PAIN_MAX;
        painBar->midY = -119 * f;
        painBar->scaleY = 14.95 * f;
    }
    if (shopAlertIcon) {
        const bool affordable = Shop::state.closestPriceToBuy > 0 && Shop::state.closestPriceToBuy <= game.gold;
        shopAlertIcon->visible = affordable;
        shopAlertIcon->isPlaying = affordable;
    }
}

void GameplayScene::updateArrival() {
    if (!game.pinata) {
        if (++delayToNextLevel_ == NEXT_LEVEL_DELAY) nextLevel();
        return;
    }
    delayToNextLevel_ = 0;
    if (!pinataLayer || pinataLayer->x <= PINATA_REST_X) return;
    pinataLayer->x -= 3;
    if (pinataLayer->x < PINATA_REST_X + 2) game.pinata->xSpeed -= 10;
    if (bg) {
        const double step = bg->scaleX != 0 ? 0.004 * bg->w_Global / bg->scaleX : 0;
        for (int i = 0;; ++i) {
            engine::MDisplayObject* dancer = getChildrenByName("dancer" + std::to_string(i));
            if (!dancer) break;
            dancer->x -= step;
            if (dancer->x < -100) dancer->x += 1024;
        }
        bg->x_shift += 0.002;
    }
    if (bg2) bg2->x_shift += 0.00065;
}

bool GameplayScene::pointerOverBag() {
    return MEngine::mouseY >= game.bagTopEdge - 20 && Candy::state.bagLeftJ - 20 < MEngine::mouseX &&
           MEngine::mouseX < Candy::state.bagRightJ + 20;
}

void GameplayScene::onMouseDown(double x, double) {
    if (!game.currentBag || !pointerOverBag()) return;
    state.bagDragOffset = game.currentBag->x - x;
    state.bagDragging = true;
}

void GameplayScene::updateLeftHand() {
    if (!leftHand) return;
    if (!danceIsGoing() && (state.bagDragging || pointerOverBag())) {
        if (game.currentGlowe) game.currentGlowe->hidding = true;
        leftHand->visible = true;
        leftHand->x = MEngine::mouseX;
        const double target = static_cast<int>(std::max(452.0, game.bagTopEdge));
        if (leftHand->y > target) {
            leftHand->frame = 0;
            leftHand->y = std::max(target, leftHand->y - 5);
        } else {
            leftHand->frame = state.bagDragging ? 1 : 0;
        }
        if (!engine::system::Keys::is_click) {
            state.bagDragging = false;
        } else if (state.bagDragging) {
            validateBagPosition(state.bagDragOffset);
            refreshBagsBounds();
        }
        return;
    }
    if (leftHand->y < 520)
        leftHand->y += 5;
    else
        leftHand->visible = false;
    if (game.currentGlowe) game.currentGlowe->hidding = false;
    leftHand->frame = 0;
}

// ---- data ------------------------------------------------------------------------------------------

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
        .staticMethod("continuePossible", [](const std::string*) { return Value(continuePossible()); })
        .staticMethod("startNewGame", startNewGame)
        .staticMethod("startNewGameSafe", startNewGameSafe)
        .staticMethod("continueGame", continueGame)
        .staticMethod("startLevel", startLevel)
        .staticMethod("reset", reset)
        .staticMethod("refreshBagsBounds", refreshBagsBounds)
        .staticMethod("changeWeaponLevel", changeWeaponLevel)
        .staticMethod("applyPain", applyPain)
        .staticMethod("startDance", startDance)
        .staticMethod("splash",
                      [](const std::string*) {
                          splash(std::nan(""), std::nan(""));
                          return Value();
                      })
        .staticMethod("tryas",
                      [](const std::string* power) {
                          tryas(power ? std::atof(power->c_str()) : 0);
                          return Value();
                      })
        .staticMethod("spawnBetweenBG", [](const std::string* name) {
            if (name) spawnBetweenBG(*name);
            return Value();
        });
}

}  // namespace gameObjects::scenes
