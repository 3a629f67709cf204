// The level's piñata: its arrival, its burst and the next level, the dance and the tips.
#include "engine/MEngine.h"
#include "gameObjects/scenes/GameplayScene.h"

#include <algorithm>
#include <string>

#include "Dance.h"
#include "engine/FlyText.h"
#include "engine/Lib.h"
#include "engine/MFillSprite.h"
#include "engine/MMovieClip.h"
#include "engine/MStage.h"
#include "engine/sound/Music.h"
#include "engine/system/MLocale.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/CrackItem.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SavedGame.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/VipLetter.h"
#include "gameObjects/Weapon.h"
#include "gameObjects/scenes/GameplaySceneParts.h"

namespace gameObjects::scenes {

namespace {

constexpr double PINATA_START_X = engine::MEngine::W + 340;
constexpr double PINATA_REST_X = 410;

}  // namespace

using parts::DEFAULT_BAG_X;

using engine::Lib;
using engine::MStage;
using engine::sound::Music;
using engine::system::MLocale;
using engine::system::Settings;
using engine::system::Value;

void GameplayScene::startDance() {
    if (!game.pinata) return;
    Dance::startDance(isShown());
    Music::resetPosition(sound::MUS_DANCE_INTRO, sound::MUS_DANCE);
    Music::playMusic(sound::MUS_DANCE_INTRO, sound::MUS_DANCE);
    engine::FlyText::flyText(MLocale::g("LETSDANCE"), 410, 240, "vipText");
}

// Pinatas live in their layer; a search of the whole scene would also walk every candy in flight.
Pinata* GameplayScene::findPinata() const {
    if (!pinataLayer) return nullptr;
    for (engine::MDisplayObject* o : pinataLayer->childrens)
        if (auto* p = dynamic_cast<Pinata*>(o)) return p;
    return nullptr;
}

// The layer is searched instead of using game.pinata, which is null for a piñata without health
// even while its object still hangs there.
void GameplayScene::removePinata() {
    if (Pinata* p = findPinata()) p->remove();
    game.pinata = nullptr;
}

void GameplayScene::loadPinata() {
    GameplayScene* scene = game.instance;
    if (!scene) return;
    scene->removePinata();
    const std::string name = SavedGame::levelName(game.currentLevel);
    // A level without a library object means the levels have run out, so the win room opens and
    // game.pinata stays null.
    if (!Lib::hasObject(name)) {
        MStage::showItSceneNow("winroom", "longFader");
        return;
    }
    Music::playMusic(sound::MUS_SHOW, 0);
    VipLetter::showText(MLocale::g(name));
    Pinata* p = Lib::load<Pinata>(name);
    if (!p || !scene->pinataLayer) {
        if (p) p->remove();
        return;
    }
    p->x = 0;
    scene->pinataLayer->addChild(p);
    // The layer does the travelling while the piñata stays at 0 inside it; updateArrival moves the
    // layer from here to its resting place.
    scene->pinataLayer->x = PINATA_START_X;
    const double full = p->HP;
    const double saved = Settings::read("HP", Value(full)).toNumber();
    CrackItem::classState.noSound = true;
    // Saved health is restored by dealing the missing part as damage, clamped to 1..full: with 100
    // full, a saved 40 deals 60, a saved 0 deals 99 and a saved 150 deals nothing. noSound is set
    // for this one call.
    p->damage(full - std::min(full, std::max(1.0, saved)), 0, 0, 0, 0);
    CrackItem::classState.noSound = false;
    Weapon::onPinataLoaded();
    game.pinata = p->curHP > 0 ? p : nullptr;
}

void GameplayScene::nextLevel() {
    game.currentLevel += 1;
    // The old piñata's saved health must go before loadPinata reads it, or the new one would
    // arrive already damaged. The save comes last, so it records the new level.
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
        // The first tip is the gate: without tip1 in the piñata's layer, tip2 and tip3 are not
        // played here either.
        if (auto* tip1 = pinataLayer->child<engine::MMovieClip>("tip1")) {
            tip1->play();
            play(getChildrenByNameRecursive("tip2"));
            play(getChildrenByNameRecursive("tip3"));
        }
    }
    if (game.currentBag && game.currentBag->x != DEFAULT_BAG_X)
        if (auto* tip3 = find<engine::MDisplayObjectContainer>("tip3")) play(tip3->getChildrenByName("tipSub"));
}

void GameplayScene::updateArrival() {
    if (!game.pinata) {
        // The test is for equality, so the count starts the next level once, on the 200th update
        // in a row without a piñata, and not again on those after it.
        if (++delayToNextLevel_ == NEXT_LEVEL_DELAY) nextLevel();
        return;
    }
    delayToNextLevel_ = 0;
    if (!pinataLayer || pinataLayer->x <= PINATA_REST_X) return;
    pinataLayer->x -= 3;
    // Close to the end of the slide the piñata gets a push to the left, as if carried on by its
    // own momentum.
    if (pinataLayer->x < PINATA_REST_X + 2) game.pinata->xSpeed -= 10;
    if (bg) {
        // The dancers' step is derived from the background's width and scale; a scale of 0 gives
        // no step instead of a division by zero.
        const double step = bg->scaleX != 0 ? 0.004 * bg->w_Global / bg->scaleX : 0;
        for (int i = 0;; ++i) {
            // The dancers are looked up by number from 0 and the first gap ends the loop, so their
            // names must run without holes. One that passes -100 comes back on the right: -101
            // becomes 923.
            engine::MDisplayObject* dancer = getChildrenByName("dancer" + std::to_string(i));
            if (!dancer) break;
            dancer->x -= step;
            if (dancer->x < -100) dancer->x += 1024;
        }
        bg->x_shift += 0.002;
    }
    // The second background shifts at about a third of the first one's rate, which gives the
    // arrival some depth.
    if (bg2) bg2->x_shift += 0.00065;
}

}  // namespace gameObjects::scenes
