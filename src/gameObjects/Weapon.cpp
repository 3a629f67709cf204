/*
 * Picks a weapon's sounds and decides when a hit cuts a block off the pinata. describe publishes
 * the methods by name so that data can call them. A cut goes from a chance roll to the list of
 * cuttable blocks, then to the one nearest the acting beamer, and ends with the pinata removing
 * it. The list is shared and kept between calls until a cut empties it.
 */
#include "gameObjects/Weapon.h"

#include <cmath>

#include "engine/Lib.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "gameObjects/BeamTaker.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/ComboBar.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/scenes/GameplayScene.h"

namespace gameObjects {

using engine::system::Random;
using engine::system::Settings;
using scenes::GameplayScene;

namespace {

constexpr const char* FIRST_CUT_KEY = "isNotFirstCutOff";

}  // namespace

void Weapon::newPreConstruction() {
    ShopItem::newPreConstruction();
    beam.clear();
    sndFirst = 0;
    sndRand = 0;
    onBeam.clear();
}

void Weapon::destructor() {
    // The check keeps a weapon that has already been replaced from clearing its successor.
    if (GameplayScene::currentWeapon == this) GameplayScene::currentWeapon = nullptr;
}

// With sndFirst 10 and sndRand 3, a draw of 0.5 gives sound 11; a sndRand of 0 always gives
// sndFirst.
int32_t Weapon::soundFor(double random) const { return sndFirst + static_cast<int32_t>(std::floor(random * sndRand)); }

void Weapon::sound() { engine::sound::Sounder::snd(soundFor(Random::next()), 1); }

bool Weapon::isBlockCanBeCutted(PinataBlock* block) {
    // A block qualifies if it has a name, contains a BeamTaker and holds no block that qualifies
    // itself, so limbs come off from the outside in.
    if (!block || block->name.empty()) return false;
    if (block->findChildren<BeamTaker>().empty()) return false;
    for (PinataBlock* inner : block->findChildren<PinataBlock>())
        if (isBlockCanBeCutted(inner)) return false;
    return true;
}

engine::MDisplayObject* Weapon::findClosestObject(engine::MDisplayObject* const* list, size_t count, double x,
                                                  double y) {
    engine::MDisplayObject* best = nullptr;
    double bestValue = 0;
    for (size_t i = 0; i < count; ++i) {
        engine::MDisplayObject* o = list[i];
        const double dx = o->x_Global - x;
        const double dy = o->y_Global - y;
        // Distances stay squared, so the additions below are squared too: a head counts as 1000
        // units away at least, a back-layer block as about 141. A front block 100 units off
        // (10000) therefore beats a back one at the very spot (20000). An empty list gives null,
        // and a tie keeps the earlier entry.
        double value = dx * dx + dy * dy;
        if (auto* block = dynamic_cast<PinataBlock*>(o)) {
            if (block->name == "head") value += 1000000;
            if (block->backlayeredBlock) value += 20000;
        }
        if (!best || value < bestValue) {
            best = o;
            bestValue = value;
        }
    }
    return best;
}

void Weapon::cutOffLimbWithChance() {
    Pinata* pinata = GameplayScene::pinata;
    if (!GameplayScene::isShown() || !pinata) return;
    const int32_t lvl = std::max(1, GameplayScene::currentWeaponLvl);
    // The chance is out of 250: level 3 gives 1.2 percent, or 9.2 percent until the first cut has
    // been saved. The rocket launcher counts as 5 whatever its level.
    double chance = lvl;
    if (GameplayScene::currentWeapon && GameplayScene::currentWeapon->name == "weapon_rocketLauncher") chance = 5;
    if (!Settings::read(FIRST_CUT_KEY).truthy()) chance += 20;
    if (Random::next() * 250 >= chance) return;
    if (cuttable_.empty())
        for (PinataBlock* b : pinata->blocks())
            if (isBlockCanBeCutted(b)) cuttable_.push_back(b);
    Beamer* at = Beamer::beamerInAct;
    PinataBlock* block = at ? findClosest(cuttable_, at->x_Global, at->y_Global) : nullptr;
    // Leaving here, before the achievement and the saved flag, keeps the first-cut bonus until a
    // block really comes off.
    if (!block) return;
    engine::achievements::AchievementButton::giveIt("DESTROYER");
    Settings::write(FIRST_CUT_KEY, engine::system::Value(true));
    // Losing a block can make the one that held it cuttable, so the list is gathered again at the
    // next successful roll.
    cuttable_.clear();
    engine::MDisplayObject* slice = engine::Lib::loadObject("beam_slice");
    // Turns the slice along the beam's direction. It is placed before the cut, while the block is
    // still on the pinata.
    slice->r = std::atan2(Beamer::beamYs, Beamer::beamXs);
    GameplayScene::spawn(block->x_Global, block->y_Global, slice);
    pinata->cutOffBlock(block, lvl);
}

void Weapon::onBeamComboBar() { ComboBar::onBeam(); }

void Weapon::describe(engine::system::ClassBuilder<Weapon>& b) {
    using T = Weapon;
    b.field("beam", &T::beam)
        .field("sndFirst", &T::sndFirst)
        .field("sndRand", &T::sndRand)
        .field("onBeam", &T::onBeam)
        .method("sound", &T::sound)
        .staticMethod("cutOffLimbWithChance", [](const std::string*) {
            cutOffLimbWithChance();
            return engine::system::Value();
        })
        .staticMethod("onBeamComboBar", [](const std::string*) {
            onBeamComboBar();
            return engine::system::Value();
        })
        .staticMethod("onPinataLoaded", [](const std::string*) {
            onPinataLoaded();
            return engine::system::Value();
        });
}

}  // namespace gameObjects
