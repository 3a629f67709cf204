#pragma once
// The shop scene: item tabs, skill bars and the item panel.

#include <cstdint>
#include <string>

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"

namespace gameObjects::scenes {

class Shop : public engine::MScene {
public:
    static constexpr int32_t NO_PRICE = 2147483647;

    // Lowest price of anything that can still be bought; NO_PRICE when there is none.
    static inline int32_t closestPriceToBuy = NO_PRICE;

    // Prepares the shop before it is first shown. The shop's item lists arrive with the shop itself; until
    // then it builds nothing and nothing is for sale.
    static void init() {}
    // Owned level of an item by its root name; 0 when not owned.
    static int32_t getVeaponLevelIHave(const std::string& name);
    static void setVeaponLevelIHave(const std::string& name, int32_t level);

    static void describe(engine::system::ClassBuilder<Shop>& b);
};

}  // namespace gameObjects::scenes
