/*
 * Gathers the shared `game` value, the class-wide states and the live objects into one JSON text.
 * It only reads, and objects that may be absent are tested first and written as null, so a dump
 * can be taken outside a running level too. The cut pieces come from the settings store, not from
 * the pinata object.
 */
#include "gameObjects/GameStateDump.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "Dance.h"
#include "DanceRythm.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Candy.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/ShopStateDump.h"
#include "gameObjects/Weapon.h"

namespace gameObjects {

using nlohmann::json;

namespace {

// JSON has no NaN or infinity, so such values become null.
json number(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }

json itemName(const ShopItem* item) { return item ? json(item->name) : json(nullptr); }

// Block IDs with a saved cut, in the store's order.
json cutPieces() {
    json ids = json::array();
    const platform::KeyValueStore* store = engine::system::Settings::settingsStore();
    if (!store) return ids;
    constexpr std::string_view postfix = "_block_deleted";
    for (const auto& entry : store->entries()) {
        const std::string& key = entry.first;
        // The key must be longer than the postfix, so that some text is left for the ID:
        // `12_block_deleted` gives 12. That text has to start with a number, as `std::stoi` throws
        // otherwise.
        if (key.size() > postfix.size() && key.ends_with(postfix))
            ids.push_back(std::stoi(key.substr(0, key.size() - postfix.size())));
    }
    return ids;
}

}  // namespace

std::string GameStateDump::toJson() {
    json j;
    j["currentLevel"] = game.currentLevel;
    j["gold"] = game.gold;
    j["bagVol"] = game.bagVol;
    j["painLevel"] = number(game.painLevel);
    j["isSpasm"] = game.isSpasm;
    j["pow"] = game.pow;
    j["pain"] = game.pain;
    j["accuracy"] = game.accuracy;
    j["candiesValue"] = game.candiesValue;
    j["time"] = game.time;
    j["healPotion"] = Hand::classState.healPotion;

    if (const Pinata* p = game.pinata)
        j["pinata"] = {{"name", "pinata_" + std::to_string(game.currentLevel)},
                       {"curHP", p->curHP},
                       {"HP", p->HP},
                       {"piecesCutOff", cutPieces()}};
    else
        j["pinata"] = nullptr;

    // Only direct children of the hand layer are counted; with no running field or no such layer
    // the count stays 0.
    int inFlight = 0;
    const PlayField* field = PlayField::running();
    if (const engine::MDisplayObjectContainer* hand = field ? field->layer(PlayField::Layer::hand) : nullptr)
        for (const engine::MDisplayObject* o : hand->childrens)
            if (dynamic_cast<const Candy*>(o)) ++inFlight;
    j["candiesInFlight"] = inFlight;
    j["candiesInBag"] = game.currentBag ? static_cast<int>(game.currentBag->shownFills()) : 0;

    const Hand* glove = game.currentGlowe;
    // The outer braces build an object from name and value pairs; both branches must be `json` for
    // the conditional to compile.
    j["glove"] =
        glove
            ? json{{"name", glove->name}, {"x", number(glove->x)}, {"y", number(glove->y)}, {"hidding", glove->hidding}}
            : json(nullptr);
    j["weapon"] =
        game.currentWeapon ? json{{"name", game.currentWeapon->name}, {"level", game.currentWeaponLvl}} : json(nullptr);
    j["bag"] =
        game.currentBag ? json{{"name", itemName(game.currentBag)}, {"x", number(game.currentBag->x)}} : json(nullptr);
    j["dance"] = {{"going", Dance::classState.danceIsGoing},
                  {"phase", number(Dance::classState.dancePhase)},
                  {"globalPow", number(DanceRythm::classState.globalPow)},
                  {"danceY", number(Dance::classState.danceY)}};
    j["shop"] = ShopStateDump::toJson();
    // Writes a single line. Invalid UTF-8, for example in an item name, is replaced; the default
    // handler would throw and lose the whole dump.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace gameObjects
