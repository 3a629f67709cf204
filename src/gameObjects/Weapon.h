#pragma once
// The weapon held by the glove, carrying the hitting points.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/ClassBuilder.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/ShopItem.h"
#include "gameObjects/SwipeStroke.h"

namespace gameObjects {

class Beamer;
class PinataBlock;

class Weapon : public ShopItem {
public:
    // ---- data fields

    // Library name of the hit effect.
    std::string beam;
    // Hit sounds: the first sound ID and how many consecutive ones to choose from.
    int32_t sndFirst = 0;
    int32_t sndRand = 0;
    // Call path run at every hit of the weapon's own hitting points.
    std::string onBeam;

    // Plays one of the weapon's hit sounds.
    void sound();
    // The sound ID the next sound() plays, for a given random value in [0, 1).
    int32_t soundFor(double random) const;

    // ---- class-wide actions meant for onBeam
    static void cutOffLimbWithChance();
    static void onBeamComboBar();
    static void onPinataLoaded() { classState.cuttable.clear(); }

    // Named, holds a hit circle, and holds no piece that can be cut itself.
    static bool isBlockCanBeCutted(PinataBlock* block);
    // The nearest object; a piece named head counts 1,000,000 more, a back-layer piece 20,000 more.
    // The first of equals wins; none for an empty list.
    template <class T>
    static T* findClosest(const std::vector<T*>& list, double x, double y) {
        T* best = nullptr;
        double bestValue = 0;
        for (T* o : list) {
            const double value = closeness(o, x, y);
            if (!best || value < bestValue) {
                best = o;
                bestValue = value;
            }
        }
        return best;
    }

    // ---- strokes
    //
    // A mouse reports smaller, fewer steps per tick than a finger flicked across glass, so for a mouse a
    // hitting point's stroke is measured over the last STROKE_TICKS ticks; a touch keeps the one-tick rule
    // that the hitting points apply themselves.
    static constexpr int STROKE_TICKS = 3;
    // A stroke too slow to hit, yet moving more than HINT_MIN_MOVE over STROKE_TICKS, for HINT_TICKS ticks in a
    // row (longer than a quick stroke takes to start or stop) and over the pinata, brings a "Faster!" hint; at
    // most one every HINT_GAP ticks.
    static constexpr int HINT_GAP = 480;
    static constexpr int HINT_TICKS = 6;
    static constexpr double HINT_MIN_MOVE = 12;

    void newPreConstruction() override;
    void updateInner() override;
    void destructor() override;

    static void describe(engine::system::ClassBuilder<Weapon>& b);

private:
    static double closeness(engine::MDisplayObject* o, double x, double y);
    // After the hitting points' own tick: the mouse rule's sweeps, the trail and the hint.
    void followStrokes();
    void findHittingPoints();
    void showHintIfSlowOverPinata(bool fastStroke);

    // ---- class-wide state: one value, so that a reset starts it afresh
    struct State {
        State() { cuttable.reserve(Pinata::PIECES_ROOM); }
        std::vector<PinataBlock*> cuttable;
        // Ticks until the next hint may show; class-wide, so changing weapons does not bring it back early.
        int hintWait = 0;
    };
    static State classState;
    friend void resetAllState();

    // Ticks in a row of a slow stroke.
    int slowTicks_ = 0;

    std::vector<Beamer*> points_;
    std::vector<SwipeStroke> strokes_;
    bool pointsFound_ = false;
    // The point farthest out on the striking part, where the trail is drawn; and the tick last followed.
    size_t tip_ = 0;
    int32_t lastTick_ = 0;
};

inline Weapon::State Weapon::classState;

}  // namespace gameObjects
