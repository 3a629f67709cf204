/*
 * Applies the money rules straight to the shared `game.gold`, keeping no copy of its own.
 */
#include "gameObjects/Economy.h"

#include <algorithm>

#include "gameObjects/GameState.h"

namespace gameObjects {

void Economy::earn(int32_t amount) {
    game.gold += amount;
    if (game.gold > game.bagVol) game.gold = game.bagVol;
}

bool Economy::spend(int32_t price) {
    // A negative price is refused because subtracting it would add gold.
    if (price < 0 || price > game.gold) return false;
    game.gold -= price;
    return true;
}

void Economy::spill(int32_t parts) {
    // 100 gold in 3 parts leaves 66.67, stored as 66.
    game.gold = static_cast<int32_t>(game.gold - game.gold / static_cast<double>(parts));
}

void Economy::spillAll() { game.gold = 0; }

void Economy::set(int32_t gold) { game.gold = std::max(0, gold); }

}  // namespace gameObjects
