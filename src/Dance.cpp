#include "Dance.h"

#include <cmath>
#include <limits>

#include "engine/MDisplayObject.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/sound/Music.h"
#include "engine/system/Helpers.h"
#include "engine/system/Random.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/scenes/GameplayScene.h"

using engine::sound::Music;
using engine::system::Random;
using engine::system::stepTo;
using gameObjects::game;
using gameObjects::Pinata;
using gameObjects::PinataBlock;
using gameObjects::scenes::GameplayScene;

namespace {

constexpr double PI = 3.141592653589793;
constexpr double AMPLITUDES[] = {1, 0.4, 0.15};
// Indices of the rhythms whose shape is absSin or absSin2.
constexpr size_t SHORT_SET[] = {0, 1, 3};

double frac(double v) { return std::fmod(v, 1.0); }

// Rounds halves upward.
double roundUp(double v) { return std::floor(v + 0.5); }

// The pattern entry at a beat index; mod keeps the sign, and a negative index reads as 0.
bool marked(const std::vector<uint8_t>& pattern, double index) {
    if (pattern.empty()) return false;
    const double i = std::fmod(index, static_cast<double>(pattern.size()));
    if (!(i >= 0)) return false;
    return pattern[static_cast<size_t>(i)] == 1;
}

std::vector<uint8_t> pattern(size_t length, std::initializer_list<size_t> ones) {
    std::vector<uint8_t> p(length, 0);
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
    static std::vector<DanceRythm> set = {
        {2, 0.2, DanceRythm::absSin}, {2, 0.6, DanceRythm::absSin}, {4, 1, DanceRythm::absSin4},
        {2, 1, DanceRythm::absSin2},  {2, 1, DanceRythm::absSin2s}, {2, 1, DanceRythm::cos},
        {1, 0.5, DanceRythm::cos},    {1, 1, DanceRythm::none},     {8, 1, DanceRythm::cos},
        {4, 1, DanceRythm::cos},      {4, 1, DanceRythm::discret},  {8, 1, DanceRythm::discret},
        {4, 1, DanceRythm::sineJump},
    };
    return set;
}

const std::vector<uint8_t>& Dance::beatPattern(int32_t musicId) {
    static const std::vector<uint8_t> none;
    static const std::vector<uint8_t> intro = pattern(18, {0, 4, 8, 12, 17});
    static const std::vector<uint8_t> loop = pattern(64, {0, 8, 16, 24, 28, 32, 40, 48, 56});
    static const std::vector<uint8_t> titleIntro = pattern(4, {0});
    static const std::vector<uint8_t> title =
        pattern(96, {0, 8, 16, 24, 28, 32, 40, 48, 56, 64, 72, 74, 76, 78, 80, 88});
    switch (musicId) {
    case 21: return intro;
    case 20: return loop;
    case 29: return titleIntro;
    case 28: return title;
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

double Dance::getRandomBase(double dir) {
    const double d = 1 - std::abs(dir);
    return Random::next() * 2 * d - d;
}

double Dance::stepToRperc(double angle, double target, double f) {
    if (target - angle > PI) angle += 2 * PI;
    if (target - angle < -PI) angle -= 2 * PI;
    if (f > 0.999) return target;
    return angle + (target - angle) * f;
}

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
    if (stepsToChangeRythm) {
        o.x += (x - o.x) * stepToChangeRythm;
        o.y += (y - o.y) * stepToChangeRythm;
        o.r = stepToRperc(o.r, r, stepToChangeRythm);
    } else {
        o.x = x;
        o.y = y;
        o.r = r;
    }
}

// ---- starting and stopping --------------------------------------------------------

void Dance::startDance() {
    if (danceIsGoing) return;
    stepsToChangeRythm = true;
    danceIsGoing = true;
    dancePhase = 0;
    starting_ = true;
    groups_.clear();
    groupByName_.clear();
    scene_ = engine::MStage::currentScene;
    inGameplay_ = GameplayScene::isShown();
    if (inGameplay_) {
        splashBeats_ = {12, 12.5, 13, 13.5, 14.5, 15.5, 15.5, 15.5, 20};
        tempoBars_.clear();
    } else {
        splashBeats_ = {2, 3, 4};
        tempoBars_.assign(38, 1);
        for (size_t bar = 18; bar < 20; ++bar) tempoBars_[bar] = 2;
        for (size_t bar = 20; bar < 28; ++bar) tempoBars_[bar] = 0.5;
    }
    if (!scene_) return;
    for (PinataBlock* piece : scene_->findChildren<PinataBlock>()) {
        if (piece->name.empty() || piece->noDance) continue;
        auto found = groupByName_.find(piece->name);
        if (found == groupByName_.end()) {
            found = groupByName_.emplace(piece->name, groups_.size()).first;
            groups_.emplace_back();
        }
        groups_[found->second].pieces.push_back(piece);
    }
}

void Dance::stopDance() {
    if (!danceIsGoing) return;
    endQuietly();
    Music::stop();
}

void Dance::endQuietly() {
    danceIsGoing = false;
    dancePhase = 0;
    restartHalfDue_ = restartBeatDue_ = false;
    groups_.clear();
    groupByName_.clear();
    scene_ = nullptr;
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
    double t = position - (latency > 0 ? latency - Music::positionAgeMs() : DEFAULT_LATENCY_MS) + displayLeadMs();
    const double now = wallClock();
    if (t != lastPosition_) {
        lastPosition_ = t;
        lastPositionTime_ = now;
    } else {
        t = lastPosition_ + (now - lastPositionTime_);
    }
    return t;
}

void Dance::update(Pinata* pinata) {
    danceY = stepTo(danceY, 0, 0.1);
    if (danceIsGoing && engine::MStage::currentScene != scene_) endQuietly();
    if (!danceIsGoing) {
        DanceRythm::globalPow = 0.2;
        return;
    }

    if (++danceTicks_ >= GRAMMY_TICKS) {
        danceTicks_ = 0;
        engine::achievements::AchievementButton::giveIt("GRAMMY");
    }

    const double b = musicTime() / BEAT_MS;
    if (dancePhase - 2 > b) {
        dancePhase = -0.001;
        restartHalfDue_ = restartBeatDue_ = true;
    }
    // The first tick of a dance from the music's start crosses a beat and a half-beat, also when the start is
    // heard already by then (b >= 0), where the remainders alone would miss them.
    const bool fromStart = starting_ && b < 0.5;
    starting_ = false;
    bool beatCrossed = fromStart || frac(b) < frac(dancePhase);
    bool halfCrossed = fromStart || frac(b + 0.5) < frac(dancePhase + 0.5);
    // Starting over crosses the new start's beat and the half-beat before it when they are heard: the tick that
    // sees the start may come before it is heard, or after, where the remainders alone would miss them.
    bool startHalf = fromStart;
    if (restartBeatDue_) {
        halfCrossed = startHalf = restartHalfDue_ && b >= -0.5;
        if (halfCrossed) restartHalfDue_ = false;
        beatCrossed = b >= 0;
        if (beatCrossed) restartBeatDue_ = false;
    }
    // The beat whose half-beat before was crossed: the next one, or the start's when it is heard already.
    const double halfOf = startHalf && b >= 0 ? roundUp(b) : std::ceil(b);

    if (beatCrossed) {
        stepsToChangeRythm = false;
        if (inGameplay_ && game.currentBag) game.currentBag->ySpeed = 2 * DanceRythm::globalPow;
    }
    const int32_t musicId = Music::getCurMusickId();
    const std::vector<uint8_t>* beats = &beatPattern(musicId);
    if (musicId == 0 || beats->empty()) beats = &beatPattern(21);
    timeToChangeImage = beatCrossed && marked(*beats, roundUp(b));
    if (timeToChangeImage) reportMarkedBeat(b, musicId, Music::currentPos());
    if (halfCrossed) {
        timeToChangeRythm = marked(*beats, halfOf);
        if (timeToChangeRythm) stepsToChangeRythm = true;
    } else {
        timeToChangeRythm = false;
    }
    dancePhase = b;

    if (stepsToChangeRythm) stepToChangeRythm = 1 / (11 - (frac(dancePhase) - 0.5) * 20);

    if (inGameplay_) {
        danceY = DanceRythm::absSin(dancePhase / 2) * -15 * DanceRythm::globalPow;
        DanceRythm::globalPow = stepTo(DanceRythm::globalPow, 1, 0.0003);
    } else {
        DanceRythm::globalPow = stepTo(DanceRythm::globalPow, 1, 0.01);
    }

    splashes();

    if (!pinataR_[0] || timeToChangeRythm) {
        drawRythms(pinataR_, 3, 0);
        pinataBaseR_ = pinataR_[1]->pow * Random::next() - pinataR_[1]->pow / 2;
        for (double& d : pinataDir_) d = getRandomDirection();
        for (int i = 0; i < 3; ++i) pinataBase_[i] = getRandomBase(pinataDir_[i]);
    }

    const double bar = std::trunc(dancePhase / 4);
    DanceRythm::globalTempo =
        bar >= 0 && bar < static_cast<double>(tempoBars_.size()) ? tempoBars_[static_cast<size_t>(bar)] : 1;

    for (DanceRythm& r : rythms()) r.update(dancePhase);
    poseGroups();
    if (pinata) posePinata(*pinata);
}

void Dance::splashes() {
    if (!splashBeats_.empty()) {
        while (!splashBeats_.empty() && splashBeats_.front() < dancePhase) {
            splashBeats_.erase(splashBeats_.begin());
            GameplayScene::splash(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
        }
        return;
    }
    if (timeToChangeImage && Random::next() < 0.5) {
        for (int i = 0; i < 2; ++i)
            GameplayScene::splash(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    }
}

void Dance::poseGroups() {
    for (PieceGroup& g : groups_) {
        if (!g.r[0] || timeToChangeRythm) {
            drawRythms(g.r, 3, 1);
            for (double& d : g.dir) d = getRandomDirection();
            const double roll = Random::next() * 7;
            g.phaseShift = roll < 1 ? 0.5 : roll < 2 ? 0.25 : roll < 3 ? 0.125 : 0;
        }
        if (g.frame < 0 || timeToChangeImage) g.frame = Random::next() < 0.5 ? 0 : 1;
        double p = dancePhase;
        for (PinataBlock* piece : g.pieces) {
            for (DanceRythm* r : g.r) r->update(p);
            const double x = g.r[2]->move * 7 * g.dir[2] * piece->danceMPow + piece->baseX;
            const double y = g.r[0]->move * 7 * g.dir[0] * piece->danceMPow + piece->baseY;
            const double r = g.r[1]->move * 0.5 * g.dir[1] * piece->danceRPow + piece->baseRNoScary;
            piece->frame = g.frame;
            pose(*piece, x, y, r);
            p += g.phaseShift;
        }
    }
}

void Dance::posePinata(Pinata& pinata) {
    pinata.xSpeed = pinata.ySpeed = pinata.rSpeed = 0;
    const double x = (pinataR_[2]->move + pinataBase_[2]) * 74 * pinataDir_[2];
    const double y = (pinataR_[0]->move + pinataBase_[0]) * 44 * pinataDir_[0] + pinata.baseY;
    const double r = (pinataR_[1]->move + pinataBase_[1]) * 0.5 * pinataDir_[1] + pinataBaseR_;
    pose(pinata, x, y, r);
}
