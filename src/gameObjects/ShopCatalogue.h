#pragma once
// What the shop sells, apart from its screen: the items of each tab in price order, the owned level of each item,
// the price of its next level and the closest price the player may reach.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gameObjects/Economy.h"

namespace gameObjects {

class ShopCatalogue {
public:
    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        // Lowest positive price among the next levels of the listed items and of the skills; NO_PRICE for none.
        int32_t closestPriceToBuy = Economy::NO_PRICE;
        // Root names of each item tab, sorted once per run.
        std::map<std::string, std::vector<std::string>> itemsListsCache;
        // Price by object name, for the life of one shop scene object.
        std::map<std::string, int32_t> pricesCache;
    };
    static State classState;

    // Owned level of an item by its root name; 0 when not owned.
    static int32_t getVeaponLevelIHave(const std::string& name);
    static void setVeaponLevelIHave(const std::string& name, int32_t level);
    // The price of the item's next level, or of its root object with defaultPrice; negative for a premium
    // object, Economy::NO_PRICE for a missing one.
    static int32_t getItemPriceToBuyNext(const std::string& name, bool defaultPrice = false);
    // The sorted root names of an item tab, from the cache once known.
    static const std::vector<std::string>& itemsList(const std::string& tab);
    // The object name of an item at a level: the root name up to level 1, then the level appended.
    static std::string levelObjectName(const std::string& name, int32_t level);
};

inline ShopCatalogue::State ShopCatalogue::classState;

}  // namespace gameObjects
