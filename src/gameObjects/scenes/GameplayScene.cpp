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
    playersAccuracy = Settings::read("playersAccuracy", Value(1)).toInt();
    currentLevel = Settings::read("currentLevel", Value(1)).toInt();
    candiesValue = Settings::read("candiesValue", Value(2)).toInt();
    Economy::set(Settings::read("gold", Value(0)).toInt());
    playersPow = Settings::read("playersPow", Value(1)).toInt();
}

void GameplayScene::save() {
    if (pinata) Settings::write("HP", Value(pinata->curHP));
    // A piñata beaten in the pause before the next one is saved as won, so a restart does not bring it back whole.
    const bool beaten = !pinata && instance && !instance->needInit_ && Lib::hasObject(levelName(currentLevel)) &&
                        Lib::hasObject(levelName(currentLevel + 1));
    if (beaten) Settings::clear("HP");
    if (currentBag) {
        const double gx = currentBag->x_Global;
        const bool placed = std::isfinite(gx) && gx != 0 && gx != UNPLACED;
        Settings::write("bagX", Value(placed ? gx : currentBag->x));
    }
    Settings::write("currentLevel", Value(beaten ? currentLevel + 1 : currentLevel));
    Settings::write("candiesValue", Value(candiesValue));
    Settings::write("gold", Value(gold));
    Settings::write("playersAccuracy", Value(playersAccuracy));
    Settings::write("playersPow", Value(playersPow));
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
    if (instance) {
        MStage::showItSceneNow(instance);
        return;
    }
    load();
    startLevel();
}

void GameplayScene::startLevel() { MStage::showItSceneNow("level1"); }

void GameplayScene::reset() {
    Settings::clearAll(false);
    load();
    if (!instance) return;
    instance->removePinata();
    instance->needInit_ = true;
    if (MStage::currentScene == instance || std::ranges::find(MStage::showStack, instance) != MStage::showStack.end())
        return;
    // A new game starts in a scene built afresh: the hints come back, and nothing of the old game (candy in
    // flight, bees, title letters) is left over. The bag goes first, as it takes its front part along.
    if (currentBag) currentBag->remove();
    Lib::forgetStaticScene(instance->nameInLib);
    instance = currentScene = nullptr;
    currentGlowe = nullptr;
    currentWeapon = nullptr;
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
    if (!instance || !instance->handLayer) {
        object->remove();
        return;
    }
    object->x = x;
    object->y = y;
    instance->handLayer->addChild(object);
}

void GameplayScene::spawnBetweenBG(const std::string& name) {
    if (!instance) return;
    instance->addChildAfter(Lib::loadObject(name), instance->bg);
}

void GameplayScene::refreshBagsBounds() {
    Bag* bag = currentBag;
    if (bag && instance && instance->handLayer && bag->parent == instance->handLayer) {
        Candy::bagLeft = bag->x + bag->bagRect.x;
        Candy::bagRight = bag->x + bag->bagRect.x + bag->bagRect.width;
        Candy::bagLeftJ = bag->x + bag->rect.x;
        Candy::bagRightJ = bag->x + bag->rect.x + bag->rect.width;
    } else {
        Candy::bagLeft = Candy::bagRight = Candy::bagLeftJ = Candy::bagRightJ = -1000;
    }
}

void GameplayScene::tryas(double power) { tryasPow_ = std::max(tryasPow_, power); }

void GameplayScene::splash(double x, double y) {
    if (std::isnan(x)) x = 100 + Random::next() * 620;
    if (std::isnan(y)) y = 100 + Random::next() * 200;
    engine::MScene* scene = MStage::currentScene;
    if (!scene) return;
    Star::burst(scene, x, y);
}

// ---- hit numbers and pain ----------------------------------------------------------------

void GameplayScene::computeHitNumbers() {
    pow = playersPow;
    accuracy = playersAccuracy;
    pain = 1;
    double multiplier = 1;
    const ShopItem* items[] = {currentGlowe, currentWeapon, currentBag};
    for (const ShopItem* item : items) {
        if (!item) continue;
        pow += item->power;
        pain += item->power;
        accuracy += item->accuracy;
        pain += item->pain;
        multiplier += item->priceMultiplier;
    }
    pain = std::max(0, pain);
    if (pain > 6) pain = 6 + (pain - 6) / 2;
    if (accuracy < 0)
        accuracy = -1 / accuracy;
    else if (accuracy == 0)
        accuracy = 1;
    pow = std::max(1, pow);
    Candy::priceMultiplier = multiplier;
}

void GameplayScene::applyPain() {
    if (Hand::healPotion > 0) return;
    painDecreasingSpeed_ = 0;
    painLevel += pain;
    if (painLevel >= PAIN_MAX) {
        painLevel = PAIN_MAX;
        if (instance) instance->applySpasm();
    }
}

void GameplayScene::applySpasm() {
    if (isSpasm) return;
    engine::achievements::AchievementButton::resetCount("HEALTH", 0);
    Sounder::snd(sound::SND_SPASM);
    applyHandBlocker("spasmPic");
}

void GameplayScene::applyPoison() {
    if (isSpasm) return;
    Sounder::snd(sound::SND_SPASM);
    applyHandBlocker("poisonPic");
}

void GameplayScene::applyHandBlocker(const std::string& name) {
    engine::MDisplayObject* blocker = Lib::loadObject(name);
    spasmX_ = currentGlowe ? currentGlowe->x : MEngine::mouseX;
    spasmY_ = currentGlowe ? currentGlowe->y : MEngine::mouseY;
    blocker->x = spasmX_;
    blocker->y = spasmY_;
    addChild(blocker);
    isSpasm = true;
    if (currentGlowe) currentGlowe->stopAllSubAnimations();
}

void GameplayScene::finishSpasm() {
    isSpasm = false;
    if (currentGlowe) currentGlowe->playAllSubAnimations();
}

void GameplayScene::healHand() {
    Hand::heal();
    finishSpasm();
}

void GameplayScene::tryToShowAntispasmVideo() {
    if (!isSpasm) return;
    ++spasmVideoCounter_;
    if (spasmVideoCounter_ > spasmVideoRejectionsCounter_ && isRevardedReady()) {
        spasmVideoCounter_ = 0;
        showHealPotionDialogue();
    }
}

void GameplayScene::showHealPotionDialogue() {
    auto* offer = loadAs<engine::MDisplayObjectContainer>("healPotionQ");
    if (!offer) return;
    MStage::makeItModal(offer);
    ++spasmVideoRejectionsCounter_;
}

bool GameplayScene::isRevardedReady() { return engine::ads::AdMobManager::isRevardedReady(); }

void GameplayScene::showRewardedVideo() {
    spasmVideoRejectionsCounter_ = 0;
    if (!isRevardedReady()) return;
    engine::ads::AdMobManager::showRewardedAd([] {
        if (instance) instance->healHand();
        MStage::hideQuestion();
    });
}

// ---- weapons ------------------------------------------------------------------------------

void GameplayScene::loadWeapon() {
    const std::string name = savedName("current_weapon", "def_weapon");
    ownedWeaponLevel_ = Shop::getVeaponLevelIHave(name);
    int32_t selected = Settings::read("currentWeaponLvl", Value(-1)).toInt();
    if (selected == -1) selected = ownedWeaponLevel_;
    currentWeaponLvl = selected;
    if (instance && instance->weaponBtn) instance->weaponBtn->visible = ownedWeaponLevel_ > 1;
    const std::string libName = selected > 1 ? name + std::to_string(selected) : name;
    if (!currentWeapon || currentWeapon->name != libName) {
        if (currentWeapon) currentWeapon->remove();
        currentWeapon = loadAs<Weapon>(libName);
        if (!currentWeapon) return;
        currentWeapon->name = libName;
        currentWeapon->x = 0;
        currentWeapon->y = 0;
    }
    if (!currentWeapon->parent && currentGlowe) {
        auto* holder =
            dynamic_cast<engine::MDisplayObjectContainer*>(currentGlowe->getChildrenByNameRecursive("weaponC"));
        (holder ? holder : currentGlowe)->addChild(currentWeapon);
    }
}

void GameplayScene::changeWeaponLevel() {
    if (pinata) pinata->beamDelay = 20;
    int32_t selected = currentWeaponLvl - 1;
    if (selected < 1) selected = ownedWeaponLevel_;
    if (currentGlowe) splash(currentGlowe->x + 30, currentGlowe->y - 80);
    Settings::write("currentWeaponLvl", Value(selected));
    loadWeapon();
    if (currentGlowe) currentGlowe->forceback();
}

void GameplayScene::startDance() {
    if (!pinata) return;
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
    pinata = nullptr;
}

void GameplayScene::loadPinata() {
    GameplayScene* scene = instance;
    if (!scene) return;
    scene->removePinata();
    const std::string name = levelName(currentLevel);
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
    CrackItem::noSound = true;
    p->damage(full - std::min(full, std::max(1.0, saved)), 0, 0, 0, 0);
    CrackItem::noSound = false;
    Weapon::onPinataLoaded();
    pinata = p->curHP > 0 ? p : nullptr;
}

void GameplayScene::nextLevel() {
    currentLevel += 1;
    Settings::clear("HP");
    loadPinata();
    save();
}

void GameplayScene::processTips() {
    if (gold <= 5) return;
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
    if (currentBag && currentBag->x != DEFAULT_BAG_X)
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
    currentGlowe = nullptr;
    currentWeapon = nullptr;
    currentBag = nullptr;
    needInit_ = true;
}

void GameplayScene::onShow() {
    currentScene = instance = this;
    tryasPow_ = 0;
    y = 0;
    scale = 1;
    if (needInit_) {
        painLevel = 0;
        loadPinata();
        needInit_ = false;
        time = 0;
        isSpasm = false;
        music_intro = sound::MUS_SHOW;
    } else {
        music_intro = 0;
    }
    Pinata* found = findPinata();
    pinata = found && found->curHP > 0 ? found : nullptr;
    showGlove();
    loadWeapon();
    showBag();
    if (currentBag) {
        bagTopEdge = 480 - currentBag->bagRect.height;
        bagVol = currentBag->volume;
        currentBag->refreshCandiesLevel();
    }
    refreshBagsBounds();
    if (currentBag) currentBag->onShow();
    if (currentGlowe) currentGlowe->onShow();
    if (currentWeapon) currentWeapon->onShow();
    computeHitNumbers();
}

void GameplayScene::showGlove() {
    const std::string name = savedName("current_glowe", "def_glowe");
    if (!currentGlowe || currentGlowe->name != name) {
        if (currentWeapon && currentWeapon->parent) currentWeapon->detachFromParent();
        if (currentGlowe) currentGlowe->remove();
        currentGlowe = loadAs<Hand>(name);
        if (currentGlowe) {
            currentGlowe->name = name;
            if (handLayer) handLayer->addChild(currentGlowe);
        }
    }
    if (currentGlowe) {
        currentGlowe->x = MEngine::mouseX;
        currentGlowe->y = MEngine::mouseY;
    }
}

void GameplayScene::showBag() {
    const std::string name = savedName("current_bag", "def_bag");
    if (currentBag && currentBag->name == name) return;
    if (currentBag) currentBag->remove();
    currentBag = loadAs<Bag>(name);
    if (!currentBag) return;
    Bag* bag = currentBag;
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
    Bag* bag = currentBag;
    engine::MSprite* hand = instance ? instance->leftHand : nullptr;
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
    Dance::update(pinata);
    ComboBar::updateCombo();
    time += 1;

    if (currentBag && gold >= bagVol && !danceIsGoing()) {
        if (!fullBagMarker_) {
            fullBagMarker_ = loadAs<engine::MSprite>("bagFullPic");
            if (fullBagMarker_) {
                fullBagMarker_->x = currentBag->x;
                addChild(fullBagMarker_);
            }
        }
        if (fullBagMarker_) {
            fullBagMarker_->xSpeed += (currentBag->x - fullBagMarker_->x) / 20;
            fullBagMarker_->xSpeed *= 0.5;
        }
    } else if (fullBagMarker_) {
        fullBagMarker_->remove();
        fullBagMarker_ = nullptr;
    }

    if (tryasPow_ > 0) {
        tryasPow_ -= 1;
        y = tryasPow_ < 1 ? 0 : std::abs(std::sin(tryasPow_) * tryasPow_);
    }

    if (painLevel > 0) {
        painDecreasingSpeed_ += 0.01;
        painLevel = std::max(0.0, painLevel - painDecreasingSpeed_);
    }

    const double tremble = isSpasm ? std::sin(time) * 5 : 0;
    if (painBar) painBar->midX = tremble;
    if (painBarFrame) painBarFrame->midX = tremble;
    if (isSpasm && currentGlowe) {
        currentGlowe->x = spasmX_ + tremble;
        currentGlowe->y = spasmY_;
    }

    updateBars();
    Candy::textAlreadySpawned = false;
    updateArrival();
    updateLeftHand();
    updateBees();
}

void GameplayScene::updateBees() {
    const size_t wanted = static_cast<size_t>(std::max(0, currentLevel / BEE_LEVELS));
    if (wanted == 0) return;
    std::erase_if(bees_, [this](engine::MDisplayObject* bee) { return bee->findParent<GameplayScene>() != this; });
    if (time % BEE_PERIOD != BEE_TICK || !handLayer) return;
    while (bees_.size() < wanted) {
        engine::MDisplayObject* bee = Lib::loadObject("bee");
        handLayer->addChild(bee);
        bees_.push_back(bee);
    }
}

void GameplayScene::updateBars() {
    const bool alive = pinata != nullptr;
    if (dabceBtn) dabceBtn->x = engine::system::stepTo(dabceBtn->x, alive ? 36 : -70, 6);
    for (engine::MSprite* s : {hpBar, hpBarFrame})
        if (s) s->visible = alive;
    if (alive && hpBar) {
        const double f = pinata->HP != 0 ? static_cast<double>(pinata->curHP) / pinata->HP : 0;
        hpBar->midY = -119 * f;
        hpBar->scaleY = 14.95 * f;
    }
    if (painBar) {
        const double f = painLevel / PAIN_MAX;
        painBar->midY = -119 * f;
        painBar->scaleY = 14.95 * f;
    }
    if (shopAlertIcon) {
        const bool affordable = Shop::closestPriceToBuy > 0 && Shop::closestPriceToBuy <= gold;
        shopAlertIcon->visible = affordable;
        shopAlertIcon->isPlaying = affordable;
    }
}

void GameplayScene::updateArrival() {
    if (!pinata) {
        if (++delayToNextLevel_ == NEXT_LEVEL_DELAY) nextLevel();
        return;
    }
    delayToNextLevel_ = 0;
    if (!pinataLayer || pinataLayer->x <= PINATA_REST_X) return;
    pinataLayer->x -= 3;
    if (pinataLayer->x < PINATA_REST_X + 2) pinata->xSpeed -= 10;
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
    return MEngine::mouseY >= bagTopEdge - 20 && Candy::bagLeftJ - 20 < MEngine::mouseX &&
           MEngine::mouseX < Candy::bagRightJ + 20;
}

void GameplayScene::onMouseDown(double x, double) {
    if (!currentBag || !pointerOverBag()) return;
    bagDragOffset_ = currentBag->x - x;
    bagDragging_ = true;
}

void GameplayScene::updateLeftHand() {
    if (!leftHand) return;
    if (!danceIsGoing() && (bagDragging_ || pointerOverBag())) {
        if (currentGlowe) currentGlowe->hidding = true;
        leftHand->visible = true;
        leftHand->x = MEngine::mouseX;
        const double target = static_cast<int>(std::max(452.0, bagTopEdge));
        if (leftHand->y > target) {
            leftHand->frame = 0;
            leftHand->y = std::max(target, leftHand->y - 5);
        } else {
            leftHand->frame = bagDragging_ ? 1 : 0;
        }
        if (!engine::system::Keys::is_click) {
            bagDragging_ = false;
        } else if (bagDragging_) {
            validateBagPosition(bagDragOffset_);
            refreshBagsBounds();
        }
        return;
    }
    if (leftHand->y < 520)
        leftHand->y += 5;
    else
        leftHand->visible = false;
    if (currentGlowe) currentGlowe->hidding = false;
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
        .staticField("currentScene", [] { return Value(static_cast<Reflected*>(currentScene)); })
        .staticField("instance", [] { return Value(static_cast<Reflected*>(instance)); })
        .staticField(
            "gold", [] { return Value(gold); }, [](const Value& v) { Economy::set(v.toInt()); })
        .staticField("currentLevel", [] { return Value(currentLevel); })
        .staticField("painLevel", [] { return Value(painLevel); })
        .staticField("isSpasm", [] { return Value(isSpasm); })
        .staticField("time", [] { return Value(time); })
        .staticField("currentWeaponLvl", [] { return Value(currentWeaponLvl); })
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
