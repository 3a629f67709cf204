/*
 * Makes the pieces of a scene and the pinata dance in time with the music. Starting a dance
 * collects the current scene's named pieces into groups; from then on each update turns the music
 * position into a beat number, finds the beats and half-beats crossed since the previous tick, and
 * poses groups and pinata from randomly drawn rhythms. New rhythms are drawn half a beat before a
 * marked beat and blended in until that beat, when the pieces also pick a new frame. Everything is
 * kept in one class-wide state, so a single dance runs at a time, and it ends by itself when the
 * current scene changes.
 */
#include "Dance.h"

#include <cmath>
#include <limits>

#include "Star.h"
#include "engine/MDisplayObject.h"
#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Music.h"
#include "engine/system/Helpers.h"
#include "engine/system/Random.h"
#include "gameObjects/Bag.h"
#include "gameObjects/GameState.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/SoundIds.h"

using engine::sound::Music;
using engine::system::Random;
using engine::system::stepTo;
using gameObjects::game;
namespace sound = gameObjects::sound;
using gameObjects::Pinata;
using gameObjects::PinataBlock;

namespace {

constexpr double PI = 3.141592653589793;
constexpr double AMPLITUDES[] = {1, 0.4, 0.15};
// Indices of the rhythms whose shape is absSin or absSin2.
constexpr size_t SHORT_SET[] = {0, 1, 3};

// The sign is kept: frac(4.01) is 0.01, but frac(-0.3) is -0.3, so beats before the start need the
// separate handling in crossings().
double frac(double v) { return std::fmod(v, 1.0); }

// Rounds halves upward.
double roundUp(double v) { return std::floor(v + 0.5); }

// The pattern entry at a beat index; mod keeps the sign, and a negative index reads as 0.
bool marked(const std::vector<uint8_t>& pattern, double index) {
    if (pattern.empty()) return false;
    // The pattern repeats by its own length: in an 18-beat pattern index 18 reads entry 0 again.
    // The negated test below also turns away NaN, which must not reach the cast.
    const double i = std::fmod(index, static_cast<double>(pattern.size()));
    if (!(i >= 0)) return false;
    return pattern[static_cast<size_t>(i)] == 1;
}

std::vector<uint8_t> pattern(size_t length, std::initializer_list<size_t> ones) {
    std::vector<uint8_t> p(length, 0);
    // The positions are not checked, so each must be below the length.
    for (size_t i : ones) p[i] = 1;
    return p;
}

double wallClock() { return engine::MEngine::hasHost() ? engine::MEngine::host().nowMs() : 0; }

// With debug output on, a capture of the sound and the presented frames can line the marked beats up with the
// frames that show them.
void reportMarkedBeat(double beat, int32_t musicId, double positionMs) {
    if (!engine::MEngine::hasHost() || !engine::MEngine::host().debugEnabled()) return;
    engine::MEngine::debugOut("dance: marked beat " + std::to_string(static_cast<long>(roundUp(beat))) + " of music " +
                              std::to_string(musicId) + " at position " + std::to_string(positionMs));
}

}  // namespace

// ---- the rhythm set and random choices ------------------------------------------

std::vector<DanceRythm>& Dance::rythms() {
    // Filled once and then left at its size, because the groups and the pinata keep pointers into
    // this vector. SHORT_SET refers to entries by index, so reordering the list means changing
    // that table too.
    if (classState.rythms.empty())
        classState.rythms = {
            {2, 0.2, DanceRythm::absSin}, {2, 0.6, DanceRythm::absSin}, {4, 1, DanceRythm::absSin4},
            {2, 1, DanceRythm::absSin2},  {2, 1, DanceRythm::absSin2s}, {2, 1, DanceRythm::cos},
            {1, 0.5, DanceRythm::cos},    {1, 1, DanceRythm::none},     {8, 1, DanceRythm::cos},
            {4, 1, DanceRythm::cos},      {4, 1, DanceRythm::discret},  {8, 1, DanceRythm::discret},
            {4, 1, DanceRythm::sineJump},
        };
    return classState.rythms;
}

const std::vector<uint8_t>& Dance::beatPattern(int32_t musicId) {
    static const std::vector<uint8_t> none;
    static const std::vector<uint8_t> intro = pattern(18, {0, 4, 8, 12, 17});
    static const std::vector<uint8_t> loop = pattern(64, {0, 8, 16, 24, 28, 32, 40, 48, 56});
    static const std::vector<uint8_t> titleIntro = pattern(4, {0});
    static const std::vector<uint8_t> title =
        pattern(96, {0, 8, 16, 24, 28, 32, 40, 48, 56, 64, 72, 74, 76, 78, 80, 88});
    switch (musicId) {
    case sound::MUS_DANCE_INTRO: return intro;
    case sound::MUS_DANCE: return loop;
    case sound::MUS_TITLE_INTRO: return titleIntro;
    case sound::MUS_TITLE: return title;
    default: return none;
    }
}

DanceRythm* Dance::getRandomRythm(bool shortSet) {
    std::vector<DanceRythm>& set = rythms();
    if (shortSet) return &set[SHORT_SET[engine::system::randIndex(std::size(SHORT_SET))]];
    return &set[engine::system::randIndex(set.size())];
}

double Dance::getRandomDirectionMax() { return Random::next() < 0.5 ? 1 : -1; }

double Dance::getRandomDirection() {
    const double sign = getRandomDirectionMax();
    return sign * AMPLITUDES[engine::system::randIndex(std::size(AMPLITUDES))];
}

// The stronger the direction, the less room for an offset: dir 1 gives 0, while dir 0.4 gives d =
// 0.6 and a roll of 0.25 gives 0.3 - 0.6 = -0.3.
double Dance::getRandomBase(double dir) {
    const double d = 1 - std::abs(dir);
    return Random::next() * 2 * d - d;
}

// Turns the short way round by first moving the angle a full turn. From 3 to -3 the difference is
// -6, so the angle becomes about -3.28 and only 0.28 is left to cover. One turn is the most it
// corrects.
double Dance::stepToRperc(double angle, double target, double f) {
    if (target - angle > PI) angle += 2 * PI;
    if (target - angle < -PI) angle -= 2 * PI;
    if (f > 0.999) return target;
    return angle + (target - angle) * f;
}

// Draws the first shortCount rhythms from the short set, then deals them out in random order, so
// the short one can land on any axis. The last undealt entry fills each gap. The same rhythm may
// come up twice, and n may be at most 4, the size of the buffer.
void Dance::drawRythms(DanceRythm** out, int n, int shortCount) {
    DanceRythm* drawn[4] = {};
    for (int i = 0; i < n; ++i) drawn[i] = getRandomRythm(i < shortCount);
    int left = n;
    for (int i = 0; i < n; ++i) {
        const size_t k = engine::system::randIndex(static_cast<size_t>(left));
        out[i] = drawn[k];
        drawn[k] = drawn[--left];
    }
}

void Dance::pose(engine::MDisplayObject& o, double x, double y, double r) {
    // During a change each tick covers only a fraction of the remaining distance, which hides the
    // jump between two rhythms; otherwise the pose is taken over exactly.
    if (classState.stepsToChangeRythm) {
        o.x += (x - o.x) * classState.stepToChangeRythm;
        o.y += (y - o.y) * classState.stepToChangeRythm;
        o.r = stepToRperc(o.r, r, classState.stepToChangeRythm);
    } else {
        o.x = x;
        o.y = y;
        o.r = r;
    }
}

// ---- starting and stopping --------------------------------------------------------

void Dance::startDance(bool inGameplay) {
    // A second call during a dance changes nothing, not even the gameplay mode.
    if (classState.danceIsGoing) return;
    // Blending is on from the start, so pieces ease from where they stand into their first pose.
    classState.stepsToChangeRythm = true;
    classState.danceIsGoing = true;
    classState.dancePhase = 0;
    classState.starting = true;
    classState.groups.clear();
    classState.groupByName.clear();
    classState.scene = engine::MStage::currentScene;
    classState.inGameplay = inGameplay;
    if (classState.inGameplay) {
        // The beats must ascend, since splashes() looks only at the front. A repeated value gives
        // several splashes at once, as 15.5 does here.
        classState.splashBeats = {12, 12.5, 13, 13.5, 14.5, 15.5, 15.5, 15.5, 20};
        classState.tempoBars.clear();
    } else {
        classState.splashBeats = {2, 3, 4};
        classState.tempoBars.assign(38, 1);
        // A bar is four beats, so bars 18 and 19 cover beats 72 to 79, and bars 20 to 27 cover
        // beats 80 to 111.
        for (size_t bar = 18; bar < 20; ++bar) classState.tempoBars[bar] = 2;
        for (size_t bar = 20; bar < 28; ++bar) classState.tempoBars[bar] = 0.5;
    }
    if (!classState.scene) return;
    for (PinataBlock* piece : classState.scene->findChildren<PinataBlock>()) {
        if (piece->name.empty() || piece->noDance) continue;
        auto found = classState.groupByName.find(piece->name);
        if (found == classState.groupByName.end()) {
            // The map holds an index rather than a pointer, because the vector of groups may move
            // its elements as it grows.
            found = classState.groupByName.emplace(piece->name, classState.groups.size()).first;
            classState.groups.emplace_back();
        }
        classState.groups[found->second].pieces.push_back(piece);
    }
}

void Dance::stopDance() {
    if (!classState.danceIsGoing) return;
    endQuietly();
    Music::stop();
}

// Ends the dance but leaves the music playing, which a change of scene needs; stopDance() adds the
// stop.
void Dance::endQuietly() {
    classState.danceIsGoing = false;
    classState.dancePhase = 0;
    classState.restartHalfDue = classState.restartBeatDue = false;
    classState.groups.clear();
    classState.groupByName.clear();
    classState.scene = nullptr;
}

// ---- the dance tick ------------------------------------------------------------------

double Dance::displayLeadMs() {
    return engine::MEngine::hasHost() ? engine::MEngine::host().frameIntervalMs() * DISPLAY_LEAD_FRAMES : 0;
}

double Dance::musicTime() {
    // What is heard trails the position by the latency, less the part of it heard since the position moved (read
    // after the position, which it belongs to); the beat aims at the middle of the frames that will show it.
    const double position = Music::currentPos();
    const double latency = Music::outputLatencyMs();
    // With a latency of 80 ms and a position read 10 ms after it moved, 70 ms are taken off. A
    // latency of 0 or less counts as unknown and the default is used.
    double t = position - (latency > 0 ? latency - Music::positionAgeMs() : DEFAULT_LATENCY_MS) + displayLeadMs();
    const double now = wallClock();
    if (t != classState.lastPosition) {
        classState.lastPosition = t;
        classState.lastPositionTime = now;
    } else {
        // While the computed time stands still, the wall clock carries it on: 12 ms after a value
        // was first seen the result is that value plus 12, so the dance stays smooth between
        // position updates.
        t = classState.lastPosition + (now - classState.lastPositionTime);
    }
    return t;
}

void Dance::update(Pinata* pinata) {
    classState.danceY = stepTo(classState.danceY, 0, 0.1);
    // The groups hold raw pointers to pieces of the scene the dance began in, so this check has to
    // come before anything poses them.
    if (classState.danceIsGoing && engine::MStage::currentScene != classState.scene) endQuietly();
    if (!classState.danceIsGoing) {
        DanceRythm::classState.globalPow = 0.2;
        return;
    }
    countGrammy();

    const double b = musicTime() / BEAT_MS;
    // A fall of more than two beats means the music began again, for instance from 63.9 to 0.1.
    // Smaller steps back are taken as they come.
    if (classState.dancePhase - 2 > b) {
        classState.dancePhase = -0.001;
        classState.restartHalfDue = classState.restartBeatDue = true;
    }
    // crossings() compares b with the previous phase, so it must run before dancePhase is
    // overwritten; the steps after it rely on the flags set here.
    markBeats(b, crossings(b));
    classState.dancePhase = b;
    strengthen();
    splashes();
    if (!classState.pinataR[0] || classState.timeToChangeRythm) drawPinataRythms();

    const double bar = std::trunc(classState.dancePhase / 4);
    DanceRythm::classState.globalTempo = bar >= 0 && bar < static_cast<double>(classState.tempoBars.size())
                                             ? classState.tempoBars[static_cast<size_t>(bar)]
                                             : 1;

    for (DanceRythm& r : rythms()) r.update(classState.dancePhase);
    poseGroups();
    if (pinata) posePinata(*pinata);
}

void Dance::countGrammy() {
    // Neither starting nor ending a dance clears the count, so ticks add up over several dances.
    if (++classState.danceTicks < GRAMMY_TICKS) return;
    classState.danceTicks = 0;
    engine::achievements::AchievementButton::giveIt("GRAMMY");
}

Dance::Crossings Dance::crossings(double b) {
    // The first tick of a dance from the music's start crosses a beat and a half-beat, also when the start is
    // heard already by then (b >= 0), where the remainders alone would miss them.
    const bool fromStart = classState.starting && b < 0.5;
    classState.starting = false;
    // A crossing shows as a falling remainder: from 3.98 to 4.01 it drops from 0.98 to 0.01, a
    // beat. From 3.49 to 3.51 the shifted remainder drops from 0.99 to 0.01, the half-beat before
    // beat 4.
    Crossings c{fromStart || frac(b) < frac(classState.dancePhase),
                fromStart || frac(b + 0.5) < frac(classState.dancePhase + 0.5), 0};
    // Starting over crosses the new start's beat and the half-beat before it when they are heard: the tick that
    // sees the start may come before it is heard, or after, where the remainders alone would miss them.
    bool startHalf = fromStart;
    if (classState.restartBeatDue) {
        // At b = -0.3 only the half-beat is reported and the beat follows once b reaches 0; at b =
        // 0.1 both come in the same tick.
        c.half = startHalf = classState.restartHalfDue && b >= -0.5;
        if (c.half) classState.restartHalfDue = false;
        c.beat = b >= 0;
        if (c.beat) classState.restartBeatDue = false;
    }
    // The beat whose half-beat before was crossed: the next one, or the start's when it is heard already.
    c.halfOf = startHalf && b >= 0 ? roundUp(b) : std::ceil(b);
    return c;
}

void Dance::markBeats(double b, const Crossings& c) {
    if (c.beat) {
        // Clearing comes first, because a tick that crosses both a beat and a marked half-beat
        // must leave blending on for the new rhythms.
        classState.stepsToChangeRythm = false;
        if (classState.inGameplay && game.currentBag) game.currentBag->ySpeed = 2 * DanceRythm::classState.globalPow;
    }
    const int32_t musicId = Music::getCurMusickId();
    const std::vector<uint8_t>* beats = &beatPattern(musicId);
    // Music without a pattern of its own dances to that of the dance intro.
    if (musicId == 0 || beats->empty()) beats = &beatPattern(sound::MUS_DANCE_INTRO);
    classState.timeToChangeImage = c.beat && marked(*beats, roundUp(b));
    if (classState.timeToChangeImage) reportMarkedBeat(b, musicId, Music::currentPos());
    classState.timeToChangeRythm = c.half && marked(*beats, c.halfOf);
    if (classState.timeToChangeRythm) classState.stepsToChangeRythm = true;
}

void Dance::strengthen() {
    // The fraction grows toward the beat: 1/11 at the half-beat, 1/6 at three quarters and nearly
    // 1 just before it, so the new pose is reached as blending ends.
    if (classState.stepsToChangeRythm)
        classState.stepToChangeRythm = 1 / (11 - (frac(classState.dancePhase) - 0.5) * 20);
    if (classState.inGameplay) {
        classState.danceY = DanceRythm::absSin(classState.dancePhase / 2) * -15 * DanceRythm::classState.globalPow;
        DanceRythm::classState.globalPow = stepTo(DanceRythm::classState.globalPow, 1, 0.0003);
    } else {
        DanceRythm::classState.globalPow = stepTo(DanceRythm::classState.globalPow, 1, 0.01);
    }
}

void Dance::drawPinataRythms() {
    drawRythms(classState.pinataR, 3, 0);
    classState.pinataBaseR = classState.pinataR[1]->pow * Random::next() - classState.pinataR[1]->pow / 2;
    for (double& d : classState.pinataDir) d = getRandomDirection();
    for (int i = 0; i < 3; ++i) classState.pinataBase[i] = getRandomBase(classState.pinataDir[i]);
}

void Dance::splashes() {
    if (!classState.splashBeats.empty()) {
        // All overdue beats are worked off in one tick. Random splashes on marked beats begin only
        // in a tick that finds the list already empty.
        while (!classState.splashBeats.empty() && classState.splashBeats.front() < classState.dancePhase) {
            classState.splashBeats.erase(classState.splashBeats.begin());
            Star::splash(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
        }
        return;
    }
    if (classState.timeToChangeImage && Random::next() < 0.5) {
        for (int i = 0; i < 2; ++i)
            Star::splash(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    }
}

void Dance::poseGroups() {
    for (PieceGroup& g : classState.groups) {
        // A new group has no rhythms yet and draws them at once, without waiting for a marked
        // beat.
        if (!g.r[0] || classState.timeToChangeRythm) drawGroupRythms(g);
        if (g.frame < 0 || classState.timeToChangeImage) g.frame = Random::next() < 0.5 ? 0 : 1;
        poseGroup(g);
    }
}

void Dance::drawGroupRythms(PieceGroup& g) {
    drawRythms(g.r, 3, 1);
    for (double& d : g.dir) d = getRandomDirection();
    const double roll = Random::next() * 7;
    // Four rolls in seven leave the group in unison. With a shift of 0.25 the third piece reads
    // its rhythms at the phase plus 0.5.
    g.phaseShift = roll < 1 ? 0.5 : roll < 2 ? 0.25 : roll < 3 ? 0.125 : 0;
}

void Dance::poseGroup(const PieceGroup& g) {
    // Each piece of the group dances a little behind the one before it.
    double p = classState.dancePhase;
    for (PinataBlock* piece : g.pieces) {
        // Rhythm objects are shared between groups, so they are set to this piece's phase right
        // before their moves are read. Slot 0 drives y, slot 1 rotation and slot 2 x.
        for (DanceRythm* r : g.r) r->update(p);
        const double x = g.r[2]->move * 7 * g.dir[2] * piece->danceMPow + piece->baseX;
        const double y = g.r[0]->move * 7 * g.dir[0] * piece->danceMPow + piece->baseY;
        const double r = g.r[1]->move * 0.5 * g.dir[1] * piece->danceRPow + piece->baseRNoScary;
        piece->frame = g.frame;
        pose(*piece, x, y, r);
        p += g.phaseShift;
    }
}

void Dance::posePinata(Pinata& pinata) {
    // The pinata's own speeds are zeroed each tick, so that only the dance decides where it is.
    pinata.xSpeed = pinata.ySpeed = pinata.rSpeed = 0;
    const double x = (classState.pinataR[2]->move + classState.pinataBase[2]) * 74 * classState.pinataDir[2];
    const double y =
        (classState.pinataR[0]->move + classState.pinataBase[0]) * 44 * classState.pinataDir[0] + pinata.baseY;
    const double r = (classState.pinataR[1]->move + classState.pinataBase[1]) * 0.5 * classState.pinataDir[1] +
                     classState.pinataBaseR;
    pose(pinata, x, y, r);
}
