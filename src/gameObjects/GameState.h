#pragma once
// The game's running state, read and written by the pinata, the items, the shop and the dance. A plain value:
// the objects include this instead of the gameplay scene, and `resetAllState` starts it afresh.

#include <cstdint>

namespace gameObjects {

class Bag;
class Hand;
class Pinata;
class Weapon;
namespace scenes {
class GameplayScene;
}

struct GameState {
    static constexpr int32_t PAIN_MAX = 100;

    double painLevel = 0;
    int32_t pain = 1;
    int32_t pow = 1;
    int32_t accuracy = 1;
    int32_t playersPow = 1;
    int32_t playersAccuracy = 1;
    int32_t candiesValue = 2;
    int32_t gold = 0;
    int32_t bagVol = 0;
    double bagTopEdge = 0;
    int32_t currentLevel = 1;
    int32_t time = 0;
    bool isSpasm = false;
    Pinata* pinata = nullptr;
    Hand* currentGlowe = nullptr;
    Weapon* currentWeapon = nullptr;
    Bag* currentBag = nullptr;
    int32_t currentWeaponLvl = 0;
    scenes::GameplayScene* currentScene = nullptr;
    scenes::GameplayScene* instance = nullptr;
    // The gameplay scene sets its level up at its next show: a new game, or a scene built afresh.
    bool levelInitDue = true;
};

inline GameState game;

}  // namespace gameObjects
