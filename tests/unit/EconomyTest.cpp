// The rules every change of the gold keeps: the container's volume caps what candy brings, a price beyond the
// gold is refused whole, a spill truncates and nothing takes the gold below zero.

#include <gtest/gtest.h>

#include <functional>

#include "gameObjects/Economy.h"
#include "gameObjects/scenes/GameplayScene.h"

namespace {

using gameObjects::Economy;
using gameObjects::game;
using gameObjects::scenes::GameplayScene;

TEST(EconomyTest, EachChangeKeepsTheGoldBetweenZeroAndWhatTheRulesAllow) {
    const struct {
        const char* what;
        int32_t gold, bagVol;
        std::function<bool()> change;
        bool done;
        int32_t after;
    } cases[] = {
        {"candy below the volume", 10, 100,
         [] {
             Economy::earn(25);
             return true;
         },
         true, 35},
        {"candy over the volume", 90, 100,
         [] {
             Economy::earn(25);
             return true;
         },
         true, 100},
        {"an affordable price", 50, 100, [] { return Economy::spend(50); }, true, 0},
        {"a price beyond the gold", 49, 100, [] { return Economy::spend(50); }, false, 49},
        {"a negative price", 10, 100, [] { return Economy::spend(-5); }, false, 10},
        {"a third spilled, truncated", 10, 100,
         [] {
             Economy::spill(3);
             return true;
         },
         true, 6},
        {"all spilled", 10, 100,
         [] {
             Economy::spillAll();
             return true;
         },
         true, 0},
        {"a negative saved gold", 10, 100,
         [] {
             Economy::set(-7);
             return true;
         },
         true, 0},
    };
    for (const auto& c : cases) {
        game.gold = c.gold;
        game.bagVol = c.bagVol;
        EXPECT_EQ(c.change(), c.done) << c.what;
        EXPECT_EQ(game.gold, c.after) << c.what;
    }
}

}  // namespace
