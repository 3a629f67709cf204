#pragma once
// The player's money. Every change of the gold goes through here, so its rules stand in one place: candy
// caught never lifts the gold above the container's volume, a price is paid only when the gold reaches it, and
// the gold never goes below zero. A purchase saves the game once its item is in place (`Shop::buyProcess`).

#include <cstdint>

namespace gameObjects {

class Economy {
public:
    // The price of something without a next level to buy.
    static constexpr int32_t NO_PRICE = 2147483647;

    // Money caught in the container, up to its volume.
    static void earn(int32_t amount);
    // Pays the price; false, with nothing paid, when the gold does not reach it.
    static bool spend(int32_t price);
    // The container spills one of `parts` equal shares of what it holds; what stays is truncated.
    static void spill(int32_t parts);
    // The container is emptied.
    static void spillAll();
    // The gold as the saved game or the data gives it; never below zero.
    static void set(int32_t gold);
};

}  // namespace gameObjects
