#pragma once
// The dance mode: a beat clock read from the music, and the poses it gives the pinata, its pieces, the
// background dancers and the glove until the next hit.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "DanceRythm.h"

namespace engine {
class MDisplayObject;
class MScene;
}  // namespace engine

namespace gameObjects {
class Pinata;
class PinataBlock;
}  // namespace gameObjects

class Dance {
public:
    Dance() = delete;

    // 128 beats per minute.
    static constexpr double BEAT_MS = 468.75;
    // How far the music position runs ahead of what is heard when the platform does not tell.
    static constexpr double DEFAULT_LATENCY_MS = 200;
    // How far ahead of what is heard the beat clock runs, in display frames: a pose shows from the first frame
    // presented after its beat until the next one, so aiming at the middle of that time centres it on the beat.
    static constexpr double DISPLAY_LEAD_FRAMES = 0.5;
    // Dance ticks in one count of GRAMMY: a minute.
    static constexpr int32_t GRAMMY_TICKS = 3600;

    // The pinata pieces of one name, posed together.
    struct PieceGroup {
        std::vector<gameObjects::PinataBlock*> pieces;
        DanceRythm* r[3] = {};
        double dir[3] = {};
        double phaseShift = 0;
        int32_t frame = -1;
    };

    // ---- class-wide state: one value, so that a reset starts it afresh; the dancing objects read its first part
    struct State {
        bool danceIsGoing = false;
        // Beat position of the last tick.
        double dancePhase = 0;
        // Vertical bob of the glove and the bees.
        double danceY = 0;
        // A marked beat was crossed in this tick.
        bool timeToChangeImage = false;
        // The half-beat before a marked beat was crossed in this tick.
        bool timeToChangeRythm = false;
        // Poses are blending toward new rhythms, by stepToChangeRythm this tick.
        bool stepsToChangeRythm = false;
        double stepToChangeRythm = 0;

        // The dance was started in the gameplay scene.
        bool inGameplay = false;
        // The scene the dance was started in.
        engine::MScene* scene = nullptr;
        std::vector<double> splashBeats;
        std::vector<double> tempoBars;
        std::vector<PieceGroup> groups;
        std::unordered_map<std::string, size_t> groupByName;
        DanceRythm* pinataR[3] = {};
        double pinataDir[3] = {};
        double pinataBase[3] = {};
        double pinataBaseR = 0;
        // The next tick is the dance's first.
        bool starting = false;
        // The music started over and its new start's half-beat and beat are not heard yet.
        bool restartHalfDue = false;
        bool restartBeatDue = false;
        double lastPosition = -1;
        double lastPositionTime = -1;
        int32_t danceTicks = 0;
        // The thirteen rhythms, made at their first use after a reset.
        std::vector<DanceRythm> rythms;
    };
    static State classState;

    // ---- operations

    // Starts a dance unless one is going, in the gameplay scene or another.
    static void startDance(bool inGameplay);
    // One dance tick, every tick of the gameplay scene and the menu, dancing or not.
    static void update(gameObjects::Pinata* pinata);
    // Ends a dance and stops its music; nothing when none is going.
    static void stopDance();

    // A random rhythm of the full set, or of the three whose shape is absSin or absSin2.
    static DanceRythm* getRandomRythm(bool shortSet = false);
    // +1 or -1 times one of the amplitudes 1, 0.4 and 0.15.
    static double getRandomDirection();
    // +1 or -1.
    static double getRandomDirectionMax();
    // A random value in [-d, d) with d = 1 - |dir|.
    static double getRandomBase(double dir);
    // Blends an angle toward target by f along the shorter way; target itself when f > 0.999.
    static double stepToRperc(double angle, double target, double f);

    // Fills out with n rhythms, the first shortCount of them from the short set, in random order.
    static void drawRythms(DanceRythm** out, int n, int shortCount);
    // Moves the object toward its pose while poses blend, else puts it there.
    static void pose(engine::MDisplayObject& o, double x, double y, double r);
    // The dance was started in the gameplay scene.
    static bool inGameplay() { return classState.inGameplay; }
    // The thirteen rhythms.
    static std::vector<DanceRythm>& rythms();
    // Ticks danced since the last count of GRAMMY.
    static int32_t danceTicks() { return classState.danceTicks; }
    // The marked beats of a music ID; empty for one without a pattern.
    static const std::vector<uint8_t>& beatPattern(int32_t musicId);

private:
    // Music time in ms, extrapolated by the wall clock while the reported position stands still.
    static double musicTime();
    // DISPLAY_LEAD_FRAMES of the host's frame interval; none when the host does not tell it.
    static double displayLeadMs();
    // The beat and the half-beat before a beat that this tick crossed, and which beat that half-beat leads to.
    struct Crossings {
        bool beat, half;
        double halfOf;
    };
    static void countGrammy();
    static Crossings crossings(double b);
    // Sets the marked-beat flags of this tick from the current music's pattern.
    static void markBeats(double b, const Crossings& c);
    // Blends the poses and raises the dance's strength.
    static void strengthen();
    static void drawPinataRythms();
    static void splashes();
    static void poseGroups();
    static void drawGroupRythms(PieceGroup& g);
    static void poseGroup(const PieceGroup& g);
    static void posePinata(gameObjects::Pinata& pinata);
    // Ends the dance without touching the music, which by then belongs to another scene.
    static void endQuietly();
};

inline Dance::State Dance::classState;
