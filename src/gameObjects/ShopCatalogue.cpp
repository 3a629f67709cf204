/*
 * Works out what the shop offers from the object library and the owned levels in the settings
 * store. A price comes from loading an object, reading it and disposing of it; itemsList() sorts a
 * tab by such prices. Both results stay in classState until that is cleared.
 */
#include "gameObjects/ShopCatalogue.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Lib.h"
#include "engine/system/Settings.h"
#include "gameObjects/ShopItem.h"

namespace gameObjects {

using engine::Lib;
using engine::MDisplayObject;
using engine::system::Settings;
using engine::system::Value;

namespace {

// A premium price sorts after every gold price.
constexpr double PREMIUM_SORT_FACTOR = -100000000;

std::string levelKey(const std::string& name) { return name + "_lvl"; }

bool endsWithDigit(const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s.back())); }

}  // namespace

std::string ShopCatalogue::levelObjectName(const std::string& name, int32_t level) {
    return level <= 1 ? name : name + std::to_string(level);
}

int32_t ShopCatalogue::getVeaponLevelIHave(const std::string& name) {
    return Settings::read(levelKey(name), Value(0)).toInt();
}

void ShopCatalogue::setVeaponLevelIHave(const std::string& name, int32_t level) {
    Settings::write(levelKey(name), Value(level));
}

int32_t ShopCatalogue::getItemPriceToBuyNext(const std::string& name, bool defaultPrice) {
    // An item not owned asks for level 1, its root name; one owned at level 2 asks for name3.
    const int32_t next = getVeaponLevelIHave(name) + 1;
    const std::string objectName = defaultPrice ? name : levelObjectName(name, next);
    // The key holds the level, so a purchase leads to another entry and not to an outdated price.
    // Missing objects are cached too.
    auto cached = classState.pricesCache.find(objectName);
    if (cached != classState.pricesCache.end()) return cached->second;
    int32_t price = Economy::NO_PRICE;
    if (Lib::hasObject(objectName)) {
        MDisplayObject* loaded = Lib::loadObject(objectName);
        // The sign carries the currency: a premium price of 5 is returned as -5.
        if (auto* item = dynamic_cast<ShopItem*>(loaded)) price = item->isPremium() ? -item->premiumPrice : item->price;
        Lib::disposeObjectAndChildrens(loaded);
    }
    classState.pricesCache[objectName] = price;
    return price;
}

const std::vector<std::string>& ShopCatalogue::itemsList(const std::string& tab) {
    auto cached = classState.itemsListsCache.find(tab);
    if (cached != classState.itemsListsCache.end()) return cached->second;
    std::vector<std::pair<double, std::string>> keyed;
    for (const std::string& name : Lib::getObjectsList(tab + "_")) {
        // A final digit marks a higher level of an item, so a root name must not end in one.
        if (endsWithDigit(name)) continue;
        double key = getItemPriceToBuyNext(name, true);
        // A premium price of -5 becomes the key 500000000, while a gold price of 300 stays 300.
        if (key < 0) key *= PREMIUM_SORT_FACTOR;
        keyed.emplace_back(key, name);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& k : keyed) names.push_back(std::move(k.second));
    // The reference points into the map and stays valid while other tabs are added.
    return classState.itemsListsCache[tab] = std::move(names);
}

}  // namespace gameObjects
