#include "gameObjects/SaveRepair.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/system/ClassInfo.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Settings.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Hand.h"
#include "gameObjects/Weapon.h"

namespace gameObjects {

namespace {

using engine::Lib;
using engine::system::ClassInfo;
using engine::system::ClassRegistry;
using engine::system::Settings;
using engine::system::Value;

constexpr double INT_MAX_D = std::numeric_limits<int32_t>::max();
const char* const LEVEL_SUFFIX = "_lvl";

// The value as a whole number in [lo, hi], from an int or from a Number without a fraction.
std::optional<int32_t> wholeIn(const Value& v, double lo, double hi) {
    double d = 0;
    if (v.kind() == Value::Kind::Int) d = v.toInt();
    else if (v.kind() == Value::Kind::Number) d = v.toNumber();
    else return std::nullopt;
    if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi) return std::nullopt;
    return static_cast<int32_t>(d);
}

bool finiteNumber(const Value& v) {
    return v.kind() == Value::Kind::Int || (v.kind() == Value::Kind::Number && std::isfinite(v.toNumber()));
}

std::string shown(const Value& v) {
    if (v.kind() == Value::Kind::Text) {
        std::string text = v.toText();
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        return "\"" + text + "\"";
    }
    return v.toText();
}

class Repairer {
public:
    int replaced = 0;

    // Removes the key when `def` is none, so the reader takes its own default.
    void replace(const std::string& key, const Value& was, const Value& def) {
        engine::MEngine::debugOut("save: " + key + " held " + shown(was) + ", which the game cannot use; " +
                                  (def.isNone() ? std::string("its default is used") : "it is now " + shown(def)));
        if (def.isNone()) Settings::clear(key);
        else Settings::write(key, def);
        ++replaced;
    }

    // A present value must be a whole number in [lo, hi]; `def` otherwise.
    void whole(const std::string& key, double lo, double hi, const Value& def) {
        const Value v = Settings::read(key);
        if (!v.isNone() && !wholeIn(v, lo, hi)) replace(key, v, def);
    }

    void finite(const std::string& key) {
        const Value v = Settings::read(key);
        if (!v.isNone() && !finiteNumber(v)) replace(key, v, Value());
    }

    // An equipped item must exist, be of its kind and be owned (the default items always are).
    void equipped(const std::string& type, const ClassInfo* kind) {
        const std::string key = "current_" + type;
        const std::string def = "def_" + type;
        const Value v = Settings::read(key);
        if (v.isNone()) return;
        const std::string name = v.toText();
        if (v.kind() == Value::Kind::Text && usable(name, kind) &&
            (name == def || Settings::read(name + LEVEL_SUFFIX, Value(0)).toInt() >= 1))
            return;
        replace(key, v, Value(def));
    }

    // Owned levels lie within the levels the item has; more is taken down to its top level.
    void ownedLevels() {
        std::vector<std::string> keys;
        for (const auto& entry : Settings::settingsStore()->entries())
            if (entry.first.ends_with(LEVEL_SUFFIX)) keys.push_back(entry.first);
        for (const std::string& key : keys) {
            const std::string item = key.substr(0, key.size() - std::string(LEVEL_SUFFIX).size());
            const int levels = SaveRepair::levelsOf(item);
            if (levels == 0) continue;
            const Value v = Settings::read(key);
            if (wholeIn(v, 0, levels)) continue;
            replace(key, v, Value(wholeIn(v, levels, INT_MAX_D) ? levels : 0));
        }
    }

    // -1 stands for the highest level owned.
    void weaponLevel() {
        const std::string weapon = Settings::read("current_weapon", Value("def_weapon")).toText();
        const int owned = Settings::read(weapon + LEVEL_SUFFIX, Value(0)).toInt();
        whole("currentWeaponLvl", -1, std::max(1, owned), Value(-1));
    }

    void level() {
        const Value v = Settings::read("currentLevel");
        if (v.isNone()) {
            if (holdsAGame()) replace("currentLevel", v, Value(1));
            return;
        }
        whole("currentLevel", 1, SaveRepair::lastPinata() + 1, Value(1));
    }

private:
    static bool usable(const std::string& name, const ClassInfo* kind) {
        const engine::ObjectTemplate* t = Lib::getObjectTemplate(name);
        return t && t->isA(kind);
    }

    // Something of a game in progress is saved, so a lost level must not turn it into no game.
    static bool holdsAGame() {
        for (const auto& entry : Settings::settingsStore()->entries()) {
            const std::string& key = entry.first;
            if (key == "gold" || key == "candiesValue" || key == "playersPow" || key == "playersAccuracy" ||
                key.starts_with("current_") || key.ends_with(LEVEL_SUFFIX))
                return true;
        }
        return false;
    }
};

}  // namespace

int SaveRepair::lastOf(const std::string& prefix) {
    int n = 0;
    while (Lib::hasObject(prefix + std::to_string(n + 1))) ++n;
    return n;
}

int SaveRepair::levelsOf(const std::string& item) {
    if (!Lib::hasObject(item)) return 0;
    int n = 1;
    while (Lib::hasObject(item + std::to_string(n + 1))) ++n;
    return n;
}

int SaveRepair::repair() {
    if (!Settings::settingsStore()) return 0;
    Repairer r;
    r.whole("gold", 0, INT_MAX_D, Value(0));
    // A candy's value names its object, so no value may pass the candy of the highest value.
    const int candies = std::max(1, lastOf("candy_"));
    r.whole("candiesValue", 1, candies, Value(std::min(2, candies)));
    r.whole("candiesPrice", 1, std::max(1, candies / 2), Value());
    r.whole("playersPow", 1, MAX_SKILL, Value(1));
    r.whole("playersAccuracy", 1, MAX_SKILL, Value(1));
    for (const char* skill : {"power", "accuracy"}) r.whole(skill, 1, MAX_SKILL, Value());
    r.finite("HP");
    r.finite("bagX");
    r.level();
    r.ownedLevels();
    r.equipped("glowe", ClassRegistry::get<Hand>());
    r.equipped("weapon", ClassRegistry::get<Weapon>());
    r.equipped("bag", ClassRegistry::get<Bag>());
    r.weaponLevel();
    if (r.replaced > 0) Settings::keepOriginalSettings("held values the game cannot use");
    return r.replaced;
}

}  // namespace gameObjects
