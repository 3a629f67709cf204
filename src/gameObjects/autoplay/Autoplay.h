#pragma once
// A bot that plays the game as a decent player does, through a player's input only: it reads the running
// state (the pinata, the candy, the bag, the pain meter, the gold, the shop) and answers with pointer and key
// events in device pixels. It swipes through the pinata, drags the bag under falling candy, rests before a
// spasm, dances now and then, spends its gold in the shop and plays on to the win room.

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <vector>

#include "engine/system/Point.h"
#include "gameObjects/autoplay/AutoplayReport.h"
#include "gameObjects/autoplay/PurchasePlanner.h"
#include "platform/Platform.h"

namespace engine {
class MDisplayObject;
}

namespace gameObjects {
class Candy;
}

namespace gameObjects::autoplay {

class Autoplay {
public:
    // A mouse's stroke in the default 1230 x 720 window.
    static constexpr double DEFAULT_STROKE_SPEED = 2000;

    struct Screen {
        // Device pixels of the design's origin, and device pixels per design unit.
        double x = 0;
        double y = 0;
        double scale = 1;
    };

    // strokeSpeed: device pixels per second of the pointer's strokes and travels; seed: the bot's own choices.
    Autoplay(Screen screen, double strokeSpeed, uint64_t seed);

    // One display frame, before the game's tick: appends this frame's events. Returns true once the bot has
    // seen the win room long enough and closes the window.
    bool frame(std::vector<platform::InputEvent>& events);

    AutoplayReport& report() { return report_; }

private:
    struct Step {
        enum class Kind { Wait, Move, Down, Up, Key };
        Kind kind = Kind::Wait;
        engine::system::Point at;
        int32_t key = 0;
    };
    struct CandyTrack {
        int32_t value = 0;
        double y = 0;
        bool bouncedOffFull = false;
    };

    // ---- reading the game
    void observe();
    void observeCandy();
    std::vector<Offer> offers() const;
    // The next levels of one item tab, and of the skills, that the shop sells now.
    static void itemOffers(const char* tab, std::vector<Offer>& list);
    static void skillOffers(std::vector<Offer>& list);
    PlayerStanding standing() const;

    // ---- deciding
    void decide();
    void decideInPlay();
    void decideInShop();
    // Closes the panel, or the shop when no panel is open.
    void leaveShop(bool panelOpen);
    // The shelf button or skill gem that buys the offer, on the tab shown; null when there is none.
    static const engine::MDisplayObject* offerButton(const Offer& offer);
    // Drags the shelf to bring the button into view.
    void dragShelfToward(const engine::MDisplayObject& button);
    bool catchCandy();
    void strokeAtPinata();
    bool restBeforeSpasm();
    bool startDance();

    // ---- the hand's motions, in design units
    void wait(int frames);
    // pace: a share of the stroke speed.
    void travel(engine::system::Point to, double pace = 1);
    void click(engine::system::Point at);
    void clickObject(const engine::MDisplayObject* object);
    void press(int32_t key);
    void emit(const Step& step, std::vector<platform::InputEvent>& events);

    double unitsPerFrame() const;
    double random();

    Screen screen_;
    double strokeSpeed_;
    std::mt19937_64 random_;
    std::deque<Step> steps_;
    engine::system::Point pointer_{410, 240};
    AutoplayReport report_;
    long frame_ = 0;
    long levelStartedAt_ = 0;

    // What the last frame showed.
    int32_t level_ = 0;
    const void* pinata_ = nullptr;
    int32_t pinataHP_ = 0;
    int32_t gold_ = 0;
    bool spasm_ = false;
    std::map<const Candy*, CandyTrack> candy_;

    bool resting_ = false;
    int32_t dancedOnLevel_ = 0;
    int shopTries_ = 0;
    long shopAgainAt_ = 0;
    // What the last click in the shop set out to buy; the gold it takes tells the price paid.
    Offer buying_;
    long shopEnteredAt_ = -1;
    long wonAt_ = -1;
};

}  // namespace gameObjects::autoplay
