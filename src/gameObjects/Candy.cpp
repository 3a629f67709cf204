/*
 * Throws candies from a hit and follows each until it is caught or falls off the screen. spawn
 * fans out a burst and spawnCandy loads one candy by its value and puts it in the hand layer,
 * where update applies gravity and tests it against the bag's ranges in classState. A candy over
 * the opening is caught while the bag has room; otherwise the bag's body bounces it. catchIt pays
 * the gold, reports achievements and removes the candy.
 */
#include "gameObjects/Candy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Star.h"
#include "engine/FlyText.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Random.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Economy.h"
#include "gameObjects/GameState.h"
#include "gameObjects/PlayField.h"
#include "gameObjects/SoundIds.h"

namespace gameObjects {

using engine::achievements::AchievementButton;
using engine::sound::Sounder;
using engine::system::Random;

namespace {

constexpr double OFF_SCREEN_Y = 490;

// "candy_" + value without a new text per candy.
const std::string& candyName(int32_t value) {
    // One string is shared by all calls, so the returned reference holds a name only until the
    // next call.
    static std::string name;
    name = "candy_";
    name += std::to_string(value);
    return name;
}

}  // namespace

void Candy::newPreConstruction() {
    engine::MSprite::newPreConstruction();
    value = 1;
}

void Candy::spawn(double power, double x, double y, double sX, double sY, int32_t fixedValue) {
    // Higher accuracy narrows the fan: power 20 with accuracy 4 gives a spread of 5, up to 2.5
    // either way on each axis. The lower bound of 1 prevents a division by zero.
    const double spread = power / std::max(1, game.accuracy);
    double dx = sX;
    double dy = sY;
    while (power > 0) {
        power -= 1;
        // Later candies fly slower, since power has already dropped: a burst of 20 starts at 19 *
        // 0.9 to 1.1, and from 9 down the base speed stays at 9. A fractional power rounds up, so
        // 2.5 throws three.
        const double len = std::max(9.0, power) * (1.1 - 0.2 * Random::next());
        const double cur = std::hypot(dx, dy);
        if (cur > 0) {
            dx = dx / cur * len;
            dy = dy / cur * len;
        }
        const double vx = dx + (Random::next() - 0.5) * spread;
        const double vy = dy + (Random::next() - 0.5) * spread;
        spawnCandy(x, y, vx, vy, fixedValue);
    }
}

Candy* Candy::spawnCandy(double x, double y, double sX, double sY, int32_t fixedValue) {
    PlayField* field = PlayField::running();
    engine::MDisplayObjectContainer* hand = field ? field->layer(PlayField::Layer::hand) : nullptr;
    if (!hand) return nullptr;
    int32_t v = fixedValue;
    // Truncation gives whole values from 1: with candiesValue 5 and a draw of 0.5, 1 + 2.5 becomes
    // 3.
    if (v == 0) v = static_cast<int32_t>(1 + game.candiesValue * Random::next());
    auto* candy = engine::Lib::load<Candy>(candyName(v));
    if (!candy) return nullptr;
    candy->x = x;
    candy->y = y;
    candy->r = Random::next() * engine::MEngine::PI2;
    candy->xSpeed = sX;
    candy->ySpeed = sY;
    candy->rSpeed = Random::next() * 0.4 - 0.2;
    hand->addChild(candy);
    return candy;
}

void Candy::update() {
    if (y >= OFF_SCREEN_Y) {
        remove();
        return;
    }
    if (y >= game.bagTopEdge && classState.bagLeftJ <= x && x <= classState.bagRightJ) {
        if (classState.bagLeft <= x && x <= classState.bagRight && game.gold < game.bagVol) {
            if (game.currentBag) game.currentBag->ySpeed = 1;
            catchIt();
            return;
        }
        // Only a falling candy bounces; one already on its way up must not be put back on the rim.
        if (ySpeed > 0) bounceOffBag();
        if (game.currentBag) game.currentBag->ySpeed = 1;
    }
    ySpeed += 0.5;
    bounceOffSides();
}

void Candy::bounceOffBag() {
    if (ySpeed > 4) Sounder::snd(sound::SND_CANDY_JUMP, 0.4 + Random::next() * 0.6);
    y = game.bagTopEdge;
    // A minimum sideways speed keeps a candy from hopping on one spot of the bag.
    if (std::abs(xSpeed) < 2) xSpeed = xSpeed > 0 ? 2 : -2;
    rSpeed = xSpeed > 0 ? 0.2 + Random::next() * 0.2 : -0.2 - Random::next() * 0.2;
    // Keeps 30% of the speed but leaves at 5 or more: a fall at 10 gives -3, raised to -5, while
    // 20 gives -6.
    ySpeed = std::min(-5.0, ySpeed * -0.3);
}

void Candy::bounceOffSides() {
    if (x < 0) {
        x = 0;
        xSpeed *= -0.7;
    } else if (x > engine::MEngine::W) {
        x = engine::MEngine::W;
        xSpeed *= -0.7;
    }
}

void Candy::catchIt() {
    // The bonus is truncated but at least 1: at 1.25, a value of 10 earns 2 more and a value of 1
    // earns 1 more. The threshold just above 1 keeps rounding noise from granting that minimum.
    // This precedes the payment, so gold, achievements and text share the raised value.
    if (classState.priceMultiplier > 1.000001)
        value += static_cast<int32_t>(std::max(1.0, value * classState.priceMultiplier - value));
    Economy::earn(value);
    AchievementButton::giveIt("CANDY1", value);
    AchievementButton::giveIt("CANDY2", value);
    AchievementButton::giveIt("CANDY3", value);
    if (name == "candy_egg") AchievementButton::giveIt("EGG", 1);
    // Values above 999 get their own text and splash each time; smaller ones share one sound and
    // text until textAlreadySpawned is cleared.
    if (value > 999) {
        Sounder::snd(sound::SND_HIT);
        Star::splash(x, 465);
        engine::FlyText::flyText(std::to_string(value), x, game.bagTopEdge - 10 - static_cast<int>(Random::next() * 10),
                                 "vipText");
    } else if (!classState.textAlreadySpawned) {
        Sounder::snd(sound::SND_CANDY);
        classState.textAlreadySpawned = true;
        engine::FlyText::flyText(std::to_string(value), x, 465 + static_cast<int>(Random::next() * 10));
    }
    // Must follow the payment, so that the bag's level is refreshed with the new gold counted.
    if (game.currentBag) game.currentBag->refreshCandiesLevel();
    remove();
}

void Candy::describe(engine::system::ClassBuilder<Candy>& b) {
    b.field("value", &Candy::value);
    b.staticField(
        "priceMultiplier", [] { return engine::system::Value(classState.priceMultiplier); },
        [](const engine::system::Value& v) { classState.priceMultiplier = v.toNumber(); });
}

}  // namespace gameObjects
