#include "gameObjects/autoplay/PurchasePlanner.h"

#include <algorithm>
#include <limits>

namespace gameObjects::autoplay {

namespace {

// A spasm costs a rest; more pain per hit means more rests, but never undoes a whole point of power.
constexpr double PAIN_WEIGHT = 0.04;
constexpr double ACCURACY_WEIGHT = 0.05;
// Gold buys power later, so more gold per candy is worth about half as much as the power itself.
constexpr double INCOME_WEIGHT = 0.5;
// A larger container pays even without losses: fewer trips to the shop and dearer items within reach.
constexpr double ROOM_WEIGHT = 0.15;

bool holdable(const Offer& offer, const PlayerStanding& standing) {
    return offer.price > 0 && offer.price <= standing.bagVolume;
}

double ratio(const Offer& offer, const PlayerStanding& standing, const std::vector<Offer>& offers) {
    return PurchasePlanner::benefit(offer, standing, offers) / std::max(1, offer.price);
}

}  // namespace

double PurchasePlanner::benefit(const Offer& offer, const PlayerStanding& standing, const std::vector<Offer>& offers) {
    const double pow = std::max(1, standing.pow);
    double value = offer.power / pow;
    value -= std::max(0.0, offer.pain) * PAIN_WEIGHT;
    value += offer.accuracy * ACCURACY_WEIGHT / pow;
    const double income = standing.candyValue * standing.priceMultiplier;
    if (income > 0) {
        value += INCOME_WEIGHT * offer.priceMultiplier * standing.candyValue / income;
        if (offer.tab == "skills" && offer.name == "candiesPrice")
            value += INCOME_WEIGHT * standing.priceMultiplier / income;
    }
    if (offer.volume != 0 && standing.bagVolume > 0) {
        const double growth = offer.volume / standing.bagVolume;
        double weight = ROOM_WEIGHT + standing.lostToFullShare;
        // Every power offer costs more than the container holds: nothing moves on without a larger one.
        const bool powerOutOfReach = std::none_of(offers.begin(), offers.end(), [&](const Offer& o) {
            return o.power > 0 && o.volume <= 0 && o.price > 0 && o.price <= standing.bagVolume;
        });
        if (powerOutOfReach && growth > 0) weight += 1;
        value += growth * weight;
    }
    return value;
}

std::optional<Offer> PurchasePlanner::target(const std::vector<Offer>& offers, const PlayerStanding& standing) {
    std::optional<Offer> best;
    double bestRatio = 0;
    for (const Offer& offer : offers) {
        if (!holdable(offer, standing)) continue;
        const double r = ratio(offer, standing, offers);
        if (r > bestRatio) {
            bestRatio = r;
            best = offer;
        }
    }
    return best;
}

std::optional<Offer> PurchasePlanner::next(const std::vector<Offer>& offers, const PlayerStanding& standing) {
    std::optional<Offer> goal = target(offers, standing);
    if (goal && goal->price <= standing.gold) return goal;
    return std::nullopt;
}

}  // namespace gameObjects::autoplay
