/*
 * Copies the running game's values between `game` and the settings store. load() repairs the store
 * before it reads, so the values it finds are usable, and a missing key takes the default given
 * with its read. save() writes the body's health and the container's place only while those
 * objects exist.
 */
#include "gameObjects/SavedGame.h"

#include <cmath>

#include "engine/Lib.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Economy.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/SaveRepair.h"

namespace gameObjects {

using engine::Lib;
using engine::system::Settings;
using engine::system::Value;

namespace {

// The global x of a node whose globals were never computed.
constexpr double UNPLACED = -100000;

}  // namespace

std::string SavedGame::levelName(int32_t level) { return "pinata_" + std::to_string(level); }

void SavedGame::load() {
    SaveRepair::repair();
    game.playersAccuracy = Settings::read("playersAccuracy", Value(1)).toInt();
    game.currentLevel = Settings::read("currentLevel", Value(1)).toInt();
    game.candiesValue = Settings::read("candiesValue", Value(2)).toInt();
    Economy::set(Settings::read("gold", Value(0)).toInt());
    game.playersPow = Settings::read("playersPow", Value(1)).toInt();
}

void SavedGame::save() {
    if (game.pinata) Settings::write("HP", Value(game.pinata->curHP));
    // Beaten at level 3 with pinata_4 in the library, the store gets level 4 and loses the old
    // health, while game.currentLevel stays 3. After the last piñata there is no next object, so
    // the level is saved unchanged.
    const bool beaten = !game.pinata && game.instance && !game.levelInitDue &&
                        Lib::hasObject(levelName(game.currentLevel)) &&
                        Lib::hasObject(levelName(game.currentLevel + 1));
    if (beaten) Settings::clear("HP");
    if (game.currentBag) {
        const double gx = game.currentBag->x_Global;
        // A global x of 0 or UNPLACED counts as not computed yet, and the local x is saved
        // instead.
        const bool placed = std::isfinite(gx) && gx != 0 && gx != UNPLACED;
        Settings::write("bagX", Value(placed ? gx : game.currentBag->x));
    }
    Settings::write("currentLevel", Value(beaten ? game.currentLevel + 1 : game.currentLevel));
    Settings::write("candiesValue", Value(game.candiesValue));
    Settings::write("gold", Value(game.gold));
    Settings::write("playersAccuracy", Value(game.playersAccuracy));
    Settings::write("playersPow", Value(game.playersPow));
}

bool SavedGame::continuePossible() {
    // Read without a default, so that a store with no level differs from one at level 1.
    const Value level = Settings::read("currentLevel");
    return !level.isNone() && Lib::hasObject(levelName(level.toInt()));
}

std::string SavedGame::getCurrentItem(const std::string& type) {
    const Value v = Settings::read("current_" + type);
    return v.isNone() ? std::string() : v.toText();
}

void SavedGame::setCurrentItem(const std::string& type, const std::string& name) {
    // Picking the weapon already held also resets its level to -1, the highest owned.
    if (type == "weapon") Settings::write("currentWeaponLvl", Value(-1));
    if (getCurrentItem(type) != name) Settings::write("current_" + type, Value(name));
}

}  // namespace gameObjects
