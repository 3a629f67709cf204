#pragma once
// Which shop offer a sensible player buys next: the one that shortens the coming levels most for its price,
// more hitting power first, a bigger container once full containers cost candy or prices outgrow it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gameObjects::autoplay {

struct Offer {
    // "weapon", "bag", "glowe" or "skills".
    std::string tab;
    // The item's root name, or the skill's name.
    std::string name;
    int32_t level = 0;
    int32_t price = 0;
    // What buying changes against what is in use now (the equipped item of the tab, the skill's level).
    double power = 0;
    double pain = 0;
    double accuracy = 0;
    double priceMultiplier = 0;
    double volume = 0;
};

struct PlayerStanding {
    int32_t gold = 0;
    int32_t bagVolume = 0;
    int32_t pow = 1;
    int32_t pain = 1;
    // Mean value of a caught candy before the multiplier, and the multiplier.
    double candyValue = 1.5;
    double priceMultiplier = 1;
    // Share of the candy value of the last level that bounced off a full container.
    double lostToFullShare = 0;
};

class PurchasePlanner {
public:
    // How much sooner the coming levels end with the offer, as a share; 0 or less for an offer not worth buying.
    static double benefit(const Offer& offer, const PlayerStanding& standing, const std::vector<Offer>& offers);
    // The offer worth saving for: the best benefit for its price among those the container can hold.
    static std::optional<Offer> target(const std::vector<Offer>& offers, const PlayerStanding& standing);
    // What to buy now: the target once the gold reaches it, else none.
    static std::optional<Offer> next(const std::vector<Offer>& offers, const PlayerStanding& standing);
};

}  // namespace gameObjects::autoplay
