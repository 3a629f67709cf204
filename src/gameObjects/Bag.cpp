/*
 * Runs a bag that shows the player's gold as a number of visible pieces and can be steered
 * sideways by keys. The constructor gathers the pieces from the children named "c", and
 * refreshCandiesLevel shows or hides them to match game.gold. While a play field is shown, each
 * update springs a bag in the hand layer towards the bottom edge, lets the current one follow the
 * keys, and then lays the front part over the bag's global position.
 */
#include "gameObjects/Bag.h"

#include <algorithm>
#include <cmath>

#include "Dance.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Music.h"
#include "engine/system/Keys.h"
#include "engine/system/Random.h"
#include "gameObjects/Economy.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Hand.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"

namespace gameObjects {

void Bag::newPreConstruction() {
    ShopItem::newPreConstruction();
    volume = 0;
    bagRect = engine::system::Rect{};
    leftMovementLimit = rightMovementLimit = 0;
    front = nullptr;
    frontX = frontY = 0;
    keySpeed_ = 0;
    fills_.clear();
    shown_ = 0;
}

void Bag::constructor() {
    ShopItem::constructor();
    leftMovementLimit = rect.x;
    rightMovementLimit = rect.x + rect.width;
    front = getChildrenByName("front");
    if (front) {
        frontX = front->x;
        frontY = front->y;
    }
    fills_.clear();
    // Last child first: the last "c" child is the first to show and the last to hide. The count
    // below takes all of them as visible at the start.
    for (auto it = childrens.rbegin(); it != childrens.rend(); ++it)
        if ((*it)->name == "c") fills_.push_back(*it);
    shown_ = fills_.size();
}

void Bag::destructor() {
    // Keeps the game from holding a pointer to a bag that is gone.
    if (game.currentBag == this) game.currentBag = nullptr;
    if (front) front->remove();
    front = nullptr;
}

void Bag::update() {
    if (!PlayField::shown()) {
        for (engine::MDisplayObject* c : fills_) c->remove();
        // The list is emptied with the removal, so a later refreshCandiesLevel finds no pieces to
        // touch.
        fills_.clear();
        shown_ = 0;
        return;
    }
    if (engine::MDisplayObjectContainer* hand = PlayField::shown()->layer(PlayField::Layer::hand);
        hand && parent == hand) {
        // The pull is zero when the lower edge of bagRect lies on the screen's bottom. From rest
        // and 50 above it, the speed becomes 50 / 5 * 0.8 = 8.
        ySpeed += (engine::MEngine::H - (bagRect.y + bagRect.height) - y) / 5;
        ySpeed *= 0.8;
        if (this == game.currentBag) steerByKeys();
    }
    arrangeFront();
}

void Bag::steerByKeys() {
    using engine::system::Keys;
    // The left hand holding the bag, or a dance, has the bag; the keys then only let go.
    const bool handHolds = game.currentGlowe && game.currentGlowe->hidding;
    // Both keys together cancel out to 0.
    const int way =
        handHolds || Dance::classState.danceIsGoing ? 0 : (Keys::is_right ? 1 : 0) - (Keys::is_left ? 1 : 0);
    keySpeed_ += (way * KEY_SPEED - keySpeed_) * KEY_EASE;
    // Easing alone would only creep towards 0, so a small rest is cut off.
    if (way == 0 && std::abs(keySpeed_) < 0.05) {
        keySpeed_ = 0;
        return;
    }
    // The x that puts the left limit on the screen's left edge, as hi does for the right. Limits
    // 20 and 220 give -20 and W - 220. A bag wider than the screen has lo above hi, hence the min
    // and max below.
    const double lo = -leftMovementLimit;
    const double hi = engine::MEngine::W - rightMovementLimit;
    x = std::clamp(x + keySpeed_, std::min(lo, hi), std::max(lo, hi));
    // The exact comparison works because clamp returns the bound itself.
    if (x == lo || x == hi) keySpeed_ = 0;
    PlayField::refreshBagsBounds();
}

void Bag::arrangeFront() {
    if (!front || x_Global == -100000 || std::isnan(x_Global)) return;
    // Turns the offset with the bag: with cos 0 and sin 1, an offset of (10, 0) becomes (0, 10).
    front->x = x_Global + frontX * cos_Global - frontY * sin_Global;
    front->y = y_Global + frontY * cos_Global + frontX * sin_Global;
    front->r = r_Global;
}

void Bag::refreshCandiesLevel() {
    // Any gold, even a damaged saved one below zero, gives a share within [0, 1].
    const double share = volume > 0 ? std::clamp(static_cast<double>(game.gold) / volume, 0.0, 1.0) : 0;
    // Rounds down: 57 gold in a volume of 100 shows 5 of 10 pieces, and the last one appears only
    // when the bag is full.
    const auto n = std::min(fills_.size(), static_cast<size_t>(share * static_cast<double>(fills_.size())));
    while (shown_ > n) fills_[--shown_]->visible = false;
    while (shown_ < n) fills_[shown_++]->visible = true;
}

void Bag::tryas() { ySpeed += engine::system::Random::next() - 0.5; }

void Bag::decreaseCandies() {
    tryas();
    tryas();
    Economy::spill(3);
    // Comes after the spill because it reads game.gold.
    refreshCandiesLevel();
}

void Bag::emptyCandies() {
    Economy::spillAll();
    refreshCandiesLevel();
}

void Bag::toiletAchievement() { engine::achievements::AchievementButton::giveIt("TOILET", game.gold); }

void Bag::playMovieclipsIfNoShop() {
    if (!PlayField::shown()) return;
    for (engine::MMovieClip* clip : findChildren<engine::MMovieClip>()) clip->play();
}

void Bag::musicboxPush() {
    Dance::stopDance();
    engine::sound::Music::stop();
    engine::sound::Music::resetPosition(sound::MUS_MUSBOX, 0);
    engine::sound::Music::playMusic(sound::MUS_MUSBOX, 0);
}

void Bag::describe(engine::MDisplayObjectContainer* container, const std::vector<std::string>* additionalDesc) {
    // A copy, so the volume line can be added before the base class gets the list; null starts an
    // empty one.
    std::vector<std::string> lines = additionalDesc ? *additionalDesc : std::vector<std::string>{};
    addDescLine("volume", lines);
    ShopItem::describe(container, &lines);
}

void Bag::describe(engine::system::ClassBuilder<Bag>& b) {
    using T = Bag;
    b.field("volume", &T::volume)
        .field("bagRect", &T::bagRect)
        .method("refreshCandiesLevel", &T::refreshCandiesLevel)
        .method("arrangeFront", &T::arrangeFront)
        .method("tryas", &T::tryas)
        .method("decreaseCandies", &T::decreaseCandies)
        .method("emptyCandies", &T::emptyCandies)
        .method("toiletAchievement", &T::toiletAchievement)
        .method("playMovieclipsIfNoShop", &T::playMovieclipsIfNoShop)
        .staticMethod("musicboxPush", musicboxPush);
}

}  // namespace gameObjects
