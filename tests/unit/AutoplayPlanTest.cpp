// The bot's two judgements that do not need a running game: where candy comes down, and what to buy.

#include <gtest/gtest.h>

#include "gameObjects/autoplay/CandyForecast.h"
#include "gameObjects/autoplay/PurchasePlanner.h"

namespace {

using gameObjects::autoplay::CandyForecast;
using gameObjects::autoplay::Offer;
using gameObjects::autoplay::PlayerStanding;
using gameObjects::autoplay::PurchasePlanner;

TEST(CandyForecastTest, FollowsGravityAndTheWallsDownToTheOpening) {
    // Dropped from rest 25 units above the opening it has fallen 0.25 t (t + 1): 22.5 after 9 ticks, 27.5 after 10.
    auto straight = CandyForecast::landing(300, 400, 0, 0, 425);
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->ticks, 10);
    EXPECT_DOUBLE_EQ(straight->x, 300);

    // Thrown up toward the right wall: past it at 830 after 13 ticks, held at 820 and sent back at 7 a tick,
    // so after 34 ticks it comes down at 813 - 20 x 7 instead of far off the screen at 1040.
    auto bounced = CandyForecast::landing(700, 300, 10, -5, 425);
    ASSERT_TRUE(bounced);
    EXPECT_EQ(bounced->ticks, 34);
    EXPECT_NEAR(bounced->x, 673, 1e-9);

    // Already at the bag, or thrown up for longer than is worth waiting for.
    EXPECT_FALSE(CandyForecast::landing(300, 430, 0, 5, 425));
    EXPECT_FALSE(CandyForecast::landing(300, 400, 0, -200, 425));
}

Offer offer(const char* tab, const char* name, int price, double power = 0, double volume = 0) {
    Offer o;
    o.tab = tab;
    o.name = name;
    o.level = 1;
    o.price = price;
    o.power = power;
    o.volume = volume;
    return o;
}

TEST(PurchasePlannerTest, BuysWhatShortensTheGameMostForItsPrice) {
    const Offer power = offer("skills", "power", 22, 1);
    const Offer dearPower = offer("skills", "power", 50, 1);
    const Offer glove = offer("glowe", "glowe_bikers", 30, 1);
    Offer accuracy = offer("skills", "accuracy", 20);
    accuracy.accuracy = 1;
    Offer income = offer("skills", "candiesPrice", 40);
    const Offer dearWeapon = offer("weapon", "weapon_hammer", 180, 4);
    const Offer bag = offer("bag", "bag_pack", 60, 0, 100);
    auto standing = [](int gold, int volume, double lost = 0) {
        PlayerStanding s;
        s.gold = gold;
        s.bagVolume = volume;
        s.pow = 2;
        s.lostToFullShare = lost;
        return s;
    };
    const struct {
        const char* what;
        std::vector<Offer> offers;
        PlayerStanding standing;
        const char* buys;  // nullptr: nothing now
    } cases[] = {
        {"power beats accuracy at a like price", {accuracy, power}, standing(25, 100), "power"},
        {"the same power for less gold", {glove, power}, standing(40, 100), "power"},
        {"saving for the better offer over a cheaper one", {accuracy, power}, standing(21, 100), nullptr},
        {"never saving for more than the bag holds", {dearWeapon}, standing(100, 100), nullptr},
        {"power past the bag's room calls for a bigger bag", {dearWeapon, income, bag}, standing(60, 100), "bag_pack"},
        {"without that, more gold per candy beats room", {dearWeapon, power, income, bag}, standing(60, 100),
         "power"},
        {"candy lost to a full bag makes room worth more than power", {dearPower, bag}, standing(60, 100, 0.6),
         "bag_pack"},
        {"without losses power comes first", {dearPower, bag}, standing(60, 100), "power"},
        {"nothing to buy", {}, standing(100, 100), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto next = PurchasePlanner::next(c.offers, c.standing);
        if (!c.buys) {
            EXPECT_FALSE(next) << next->name;
            continue;
        }
        ASSERT_TRUE(next);
        EXPECT_EQ(next->name, c.buys);
    }
}

}  // namespace
