/*
 * Checks the dance from its wave forms up to whole scenes: how a music position becomes a beat,
 * which beats change images and rhythms, and what the dance does to pieces, glove, bag, stars and
 * menu dancers. Most tests follow one path: play music, start the dance, place the music with
 * musicAt(), call Dance::update() and read Dance::classState. That state, like the one of
 * DanceRythm, is static and shared, so tests that run several rounds stop the dance between them.
 * Crossings are judged against the previous update, so the order and spacing of the updates are
 * part of each expectation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "Dance.h"
#include "DanceFixture.h"
#include "DanceRythm.h"
#include "Star.h"
#include "engine/FlyText.h"
#include "engine/achievements/AchievementButton.h"
#include "gameObjects/Bag.h"
#include "gameObjects/Dancer.h"
#include "gameObjects/Hand.h"
#include "gameObjects/MusicMeterLamp.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"

using namespace gameObjects;
using engine::Lib;
using engine::sound::Music;

namespace {

class DanceTest : public testing_support::DanceFixture {
protected:
    // The counts expected below are multiples of 35, the number of stars in one burst.
    static int stars(engine::MDisplayObjectContainer* scene) {
        return static_cast<int>(scene->findChildren<Star>().size());
    }
    static int grammy() { return engine::achievements::AchievementButton::currentCount("GRAMMY"); }
};

// A phase is a fraction of one cycle, not an angle: cos at 0.5 is half a turn and gives -1. The
// discret form has steps instead of a curve, going through -1, 0, 1, 0 and back to -1 in one
// cycle.
TEST(DanceRythmTest, WaveFormsOverOneCycle) {
    const struct {
        DanceRythm::Shape shape;
        double phase, value;
    } cases[] = {
        {DanceRythm::cos, 0, 1},         {DanceRythm::cos, 0.5, -1},      {DanceRythm::sineJump, 0.5, -1},
        {DanceRythm::sineJump, 0.25, 0}, {DanceRythm::absSin, 0.25, 1},   {DanceRythm::absSin, 0, -1},
        {DanceRythm::absSin4, 0.7, 0},   {DanceRythm::absSin4, 0.875, 1}, {DanceRythm::absSin2, 0.25, 0},
        {DanceRythm::absSin2, 0.75, 1},  {DanceRythm::absSin2s, 0.25, 1}, {DanceRythm::absSin2s, 0.75, 0},
        {DanceRythm::none, 0.3, 0},      {DanceRythm::discret, 0, -1},    {DanceRythm::discret, 0.125, 0},
        {DanceRythm::discret, 0.3, 1},   {DanceRythm::discret, 0.625, 0}, {DanceRythm::discret, 0.9, -1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.shape(c.phase), c.value, 1e-12) << "phase " << c.phase;
}

TEST(DanceRythmTest, PhaseKeepsTheSignOfTheBeatAndMoveScalesByBothStrengths) {
    // A cycle of 2 beats and a strength of 0.5. Beat -1 is half a cycle back, phase -0.5, where
    // the cosine is -1, so the move is -1 * 0.5 * 0.8 = -0.4.
    DanceRythm r(2, 0.5, DanceRythm::cos);
    DanceRythm::classState.globalPow = 0.8;
    r.update(-1);
    EXPECT_DOUBLE_EQ(r.phase, -0.5);
    EXPECT_NEAR(r.move, -0.4, 1e-12);
    // The tempo multiplies the beat before the division by the cycle: 2.5 * 2 / 2 = 2.5 cycles, of
    // which the remainder 0.5 is the phase.
    DanceRythm::classState.globalTempo = 2;
    r.update(2.5);
    EXPECT_DOUBLE_EQ(r.phase, 0.5) << "2.5 beats of a 2-beat cycle at double tempo";
    EXPECT_NEAR(r.move, -0.4, 1e-12);
}

TEST(DanceRythmTest, TheShortSetHoldsTheThreeAbsSinRhythms) {
    const std::vector<DanceRythm>& set = Dance::rythms();
    ASSERT_EQ(set.size(), 13u);
    std::set<const DanceRythm*> drawn;
    // Pointers are collected to show which entries of the set are drawn, since two entries may
    // share a shape. With three equally likely entries, 300 draws practically cannot miss one.
    for (int i = 0; i < 300; ++i) drawn.insert(Dance::getRandomRythm(true));
    EXPECT_EQ(drawn, (std::set<const DanceRythm*>{&set[0], &set[1], &set[3]}));
    for (const DanceRythm* r : drawn) EXPECT_TRUE(r->shape == DanceRythm::absSin || r->shape == DanceRythm::absSin2);
}

TEST(DanceRythmTest, DirectionsAndBasesStayInTheirRanges) {
    std::set<double> directions;
    for (int i = 0; i < 500; ++i) {
        const double d = Dance::getRandomDirection();
        directions.insert(d);
        // The base and the swing around it together stay within 1: a direction of 0.4 allows a
        // base up to 0.6, and a direction of 1 leaves only 0.
        EXPECT_LE(std::abs(Dance::getRandomBase(d)), 1 - std::abs(d));
    }
    // Comparing doubles exactly works here because the directions come from a fixed set of values
    // and are not computed.
    EXPECT_EQ(directions, (std::set<double>{-1, -0.4, -0.15, 0.15, 0.4, 1}));
}

// From 0.1 to 6.2 the direct way is 6.1, more than half a turn, so the start is raised by a full
// turn to about 6.383 and half the way to 6.2 gives about 6.292. The result may lie outside 0 to 2
// pi. In the last row a plain blend with 0.9995 would stop about 0.00014 short of -3, far beyond
// the tolerance, so a fraction that close to 1 has to land on the target.
TEST(DanceRythmTest, AnglesBlendAlongTheShorterWay) {
    const struct {
        double angle, target, f, result;
    } cases[] = {
        {0, 1, 0.5, 0.5},
        {0.1, 6.2, 0.5, 0.1 + 2 * M_PI + (6.2 - 0.1 - 2 * M_PI) * 0.5},
        {6.2, 0.1, 0.5, 6.2 - 2 * M_PI + (0.1 - 6.2 + 2 * M_PI) * 0.5},
        {6.2, 0.1, 1, 0.1},
        {3, -3, 0.9995, -3},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Dance::stepToRperc(c.angle, c.target, c.f), c.result, 1e-12) << c.angle << " to " << c.target;
}

TEST_F(DanceTest, AMusicPositionOf1137AndAHalfMillisecondsIsBeatTwo) {
    Music::playMusic(DANCE_INTRO, DANCE);
    // (1137.5 - 200) / 468.75 is exactly 2. These numbers have exact binary forms, so the test can
    // compare without a tolerance.
    musicAt(1137.5);
    Dance::startDance(GameplayScene::isShown());
    Dance::update(nullptr);
    EXPECT_EQ(Dance::classState.dancePhase, 2.0);
}

// A position passes a whole mixed stretch at once and is heard the latency later; part of that is heard by the
// time the tick reads it. A platform that does not tell its latency is taken to lag 200 ms. The beat runs half a
// display frame ahead of what is heard, when the host tells its frames.
TEST_F(DanceTest, TheBeatTrailsThePositionByTheLatencyThePlatformTellsLessWhatIsHeardOfIt) {
    // One mixed stretch of 1024 samples at 44100 Hz lasts about 23.2 ms.
    const double buffer = 1024 * 1000.0 / 44100;
    const double frame = 1000.0 / 60;
    // A latency of 0 means untold, so 200 ms are taken off and the age is ignored: (2075 - 200) /
    // 468.75 = 4. With a told latency the age is given back, but no more than the latency: an age
    // of 40 against 23.2 gives the plain position, 3000 / 468.75. Half a frame is then added, so a
    // frame of 50 ms adds 25.
    const struct {
        double latency, age, frame, position, beat;
    } cases[] = {
        {0, 0, 0, 1137.5, 2.0},
        {0, 10, 0, 2075, 4.0},
        {buffer, 0, 0, 1137.5, (1137.5 - buffer) / 468.75},
        {buffer, 10, 0, 2075, (2075 - buffer + 10) / 468.75},
        {buffer, 40, 0, 3000, 3000 / 468.75},  // a late mix: the position stands at what was mixed
        {0, 0, frame, 1137.5, (937.5 + frame / 2) / 468.75},
        {buffer, 10, frame, 2075, (2075 - buffer + 10 + frame / 2) / 468.75},
        {buffer, 0, 50, 1137.5, (1137.5 - buffer + 25) / 468.75},
    };
    for (const auto& c : cases) {
        // Ends the previous round's dance, so that each row starts a new one and no beat is
        // carried over.
        Dance::stopDance();
        audio.latencyMs = c.latency;
        audio.positionAge = c.age;
        host.frameMs = c.frame;
        Music::playMusic(DANCE_INTRO, DANCE);
        musicAt(c.position);
        Dance::startDance(GameplayScene::isShown());
        Dance::update(nullptr);
        EXPECT_NEAR(Dance::classState.dancePhase, c.beat, 1e-12)
            << "latency " << c.latency << ", age " << c.age << ", frame " << c.frame;
    }
}

// The first update falls at the moment of the start and gives about -23.2 / 468.75 = -0.05. After
// 468.75 ms of wall clock the beat is exactly one later. The age of 10 ms must not count, as no
// music is playing.
TEST_F(DanceTest, WithoutMusicTheBeatAdvancesWithTheWallClockFromMinusTheLatency) {
    audio.latencyMs = 1024 * 1000.0 / 44100;
    audio.positionAge = 10;
    host.now = 5000;
    Dance::startDance(GameplayScene::isShown());
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, -audio.latencyMs / 468.75) << "no music, so no part of it is heard";
    host.now += 468.75;
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, 1 - audio.latencyMs / 468.75);
}

// The same without a told latency, where 200 ms are assumed: -0.427 at the start, then 268.75 /
// 468.75 = 0.573. The last step of 1000 ms shows that the beat follows the elapsed time and not
// the number of updates.
TEST_F(DanceTest, WithoutMusicTheBeatAdvancesWithTheWallClockFromMinus200) {
    host.now = 5000;
    Dance::startDance(GameplayScene::isShown());
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, -200 / 468.75);
    host.now += 468.75;
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, 268.75 / 468.75);
    host.now += 1000;
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, 1268.75 / 468.75);
}

TEST_F(DanceTest, AStalledPositionIsExtrapolatedUntilItMovesAgain) {
    Music::playMusic(DANCE_INTRO, DANCE);
    Dance::startDance(GameplayScene::isShown());
    musicAt(beatMs(3));
    Dance::update(nullptr);
    // Only the clock moves here; the music keeps reporting beat 3. The 100 ms are added to the
    // beat instead, about 0.213.
    host.now += 100;
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, 3 + 100 / 468.75);
    // By the clock alone the beat would be about 3.25 now, so 3.5 can only come from the reported
    // position.
    musicAt(beatMs(3.5));
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, 3.5) << "a reported position wins over the extrapolation";
}

// Steps through two lengths of a piece at an eighth of a beat per tick and lists the beats at which images
// change and the beats whose half-beat before chose new rhythms.
TEST_F(DanceTest, ImagesChangeOnTheMarkedBeatsAndRhythmsHalfABeatBefore) {
    const struct {
        int intro, loop;
        // Beats are taken modulo the length: with a length of 18 the second pass expects 22, 26,
        // 30, 35 and 36, the last being beat 0 of the next pass.
        std::set<int> marked;  // within one length
        int length;
    } cases[] = {
        {DANCE_INTRO, 0, {0, 4, 8, 12, 17}, 18},
        {0, DANCE, {0, 8, 16, 24, 28, 32, 40, 48, 56}, 64},
        {TITLE_INTRO, 0, {0}, 4},
        {0, TITLE, {0, 8, 16, 24, 28, 32, 40, 48, 56, 64, 72, 74, 76, 78, 80, 88}, 96},
        {0, 16, {0, 4, 8, 12, 17}, 18},  // a music without pattern dances to the dance intro's
    };
    for (const auto& c : cases) {
        Dance::stopDance();
        Music::playMusic(c.intro, c.loop);
        Dance::startDance(GameplayScene::isShown());
        std::set<int> images, rythms, expected;
        // Starts at 1 because the update at beat 0 happens before the recording loop, and ends
        // with 2 * length, which is a marked beat again.
        for (int beat = 1; beat <= 2 * c.length; ++beat)
            if (c.marked.count(beat % c.length)) expected.insert(beat);
        // Takes the dance's first tick, which changes images and rhythms at once, out of the
        // recorded steps.
        musicAt(beatMs(0));
        Dance::update(nullptr);
        // An eighth of a beat as the step size puts every beat and half-beat exactly on a tick, so
        // rounding the phase gives the beat that was crossed.
        for (int step = 1; step <= 2 * c.length * 8; ++step) {
            musicAt(beatMs(step / 8.0));
            Dance::update(nullptr);
            if (Dance::classState.timeToChangeImage)
                images.insert(static_cast<int>(std::lround(Dance::classState.dancePhase)));
            // A rhythm change happens half a beat early: it is seen at 3.5, and adding 0.5 files
            // it under beat 4, so both sets can be compared with the same expectation.
            if (Dance::classState.timeToChangeRythm)
                rythms.insert(static_cast<int>(std::lround(Dance::classState.dancePhase + 0.5)));
        }
        EXPECT_EQ(images, expected) << "music " << c.intro << "|" << c.loop;
        EXPECT_EQ(rythms, expected) << "music " << c.intro << "|" << c.loop;
    }
}

// The dance's first tick changes images and rhythms at once, whether the music's start is heard by then or not.
TEST_F(DanceTest, TheFirstTickOfADanceFromTheMusicsStartCrossesABeatAndAHalfBeat) {
    audio.latencyMs = 1024 * 1000.0 / 44100;
    host.frameMs = 1000.0 / 60;
    // With an age of 0 the first beat is (-23.2 + 8.3) / 468.75, about -0.03. With an age equal to
    // the latency only the half frame remains, about 0.02. The two rounds therefore begin on
    // either side of beat 0.
    for (double age : {0.0, audio.latencyMs}) {
        Dance::stopDance();
        audio.positionAge = age;
        Music::playMusic(DANCE_INTRO, DANCE);
        musicAt(0);
        Dance::startDance(GameplayScene::isShown());
        Dance::update(nullptr);
        EXPECT_EQ(Dance::classState.dancePhase >= 0, age > 0) << "the start is heard already with an age of " << age;
        EXPECT_TRUE(Dance::classState.timeToChangeImage) << "age " << age;
        EXPECT_TRUE(Dance::classState.timeToChangeRythm) << "age " << age;
    }
}

// From the start of a dance to its first beat, and from a marked half-beat to its beat.
TEST_F(DanceTest, PosesBlendFromTheMarkedHalfBeatAndArriveOnTheBeat) {
    Music::playMusic(0, DANCE);
    Dance::startDance(GameplayScene::isShown());
    // The steps shrink with the beats left before the target beat, as 1 / (1 + 20 * left): half a
    // beat gives 1/11, a quarter 1/6 and 0.05 gives 1/2. The first row blends towards beat 7, the
    // first beat after the start. At 19.5 nothing blends because beat 20 is not marked in this
    // piece, while 15.5 leads to the marked beat 16.
    const struct {
        double beat;
        bool blending;
        double step;
    } ticks[] = {
        {6.9, true, 1.0 / 3},   {7.25, false, 0},      {7.5, true, 1.0 / 11},
        {7.75, true, 1.0 / 6},  {7.95, true, 1.0 / 2}, {8, false, 0},
        {15.5, true, 1.0 / 11}, {16.25, false, 0},     {19.5, false, 0},
    };
    for (const auto& t : ticks) {
        musicAt(beatMs(t.beat));
        Dance::update(nullptr);
        EXPECT_EQ(Dance::classState.stepsToChangeRythm, t.blending) << "beat " << t.beat;
        // The step is checked only while blending; its value at other times is not part of the
        // expectation.
        if (t.blending) {
            EXPECT_NEAR(Dance::classState.stepToChangeRythm, t.step, 1e-9) << "beat " << t.beat;
        }
    }
}

// The loop reports its position from its own start, so 100 ms into it the beat is (100 - 200) /
// 468.75, about -0.21, and does not continue from 17.6. A comparison with the previous beat alone
// would see a step backwards.
TEST_F(DanceTest, FromTheIntroToTheLoopThePhaseStartsOverBeforeTheCrossingTests) {
    Music::playMusic(DANCE_INTRO, DANCE);
    Dance::startDance(GameplayScene::isShown());
    musicAt(beatMs(17.6));
    Dance::update(nullptr);
    const platform::SoundChannel intro = musicChannel();
    // Ending the intro on the fake device moves the same channel on to the loop, which the
    // assertions below make sure of before the beat is tested.
    audio.end(intro);
    ASSERT_TRUE(audio.isLive(intro));
    ASSERT_TRUE(Music::current() && Music::current()->positionInLoop) << "the loop plays on the intro's channel";
    ASSERT_EQ(Music::getCurMusickId(), DANCE);
    musicAt(100);
    Dance::update(nullptr);
    EXPECT_DOUBLE_EQ(Dance::classState.dancePhase, -100 / 468.75);
    // The half-beat before the loop's first beat is heard already, and counts as crossed; from 17.6 the
    // remainders would not see it. The beat itself is not heard yet.
    EXPECT_TRUE(Dance::classState.timeToChangeRythm);
    EXPECT_TRUE(Dance::classState.stepsToChangeRythm);
    EXPECT_FALSE(Dance::classState.timeToChangeImage);
}

// With a short latency the tick that sees the loop may hear its start already or not yet; either way the loop's
// first beat, a marked one, changes the images in the first tick that hears it, and only there; the rhythms
// change in the tick that sees the start, which hears the half-beat before it.
TEST_F(DanceTest, StartingOverChangesTheImagesOnTheNewStartsBeatWhenItIsHeard) {
    audio.latencyMs = 1024 * 1000.0 / 44100;
    // Ticks are 16.7 ms apart. Starting 20 ms before the loop is heard, they fall at -20, -3.3 and
    // 13.3 ms, so tick 2 is the first to hear the beat. From -5 ms it is tick 1, and from 0 or
    // later it is tick 0.
    const struct {
        double heardInLoop;
        double changeTick;
    } cases[] = {{-20, 2}, {-5, 1}, {0, 0}, {5, 0}};
    for (const auto& [heardInLoop, changeTick] : cases) {
        Dance::stopDance();
        Music::playMusic(DANCE_INTRO, DANCE);
        Dance::startDance(GameplayScene::isShown());
        musicAt(beatMs(17.6));
        Dance::update(nullptr);
        audio.end(musicChannel());
        ASSERT_EQ(Music::getCurMusickId(), DANCE);
        std::vector<double> changes, rythms;
        // Twenty ticks cover about a third of a second, less than one beat, so no second marked
        // beat can add an entry.
        for (int tick = 0; tick < 20; ++tick) {
            // Adding the latency cancels what the dance takes off, so the heard position is
            // exactly heardInLoop plus the ticks passed.
            musicAt(heardInLoop + audio.latencyMs + tick * 1000.0 / 60);
            Dance::update(nullptr);
            if (Dance::classState.timeToChangeImage) changes.push_back(tick);
            if (Dance::classState.timeToChangeRythm) rythms.push_back(tick);
        }
        EXPECT_EQ(rythms, std::vector<double>{0}) << heardInLoop << " ms into the loop";
        EXPECT_EQ(changes, std::vector<double>{changeTick}) << heardInLoop << " ms into the loop";
    }
}

TEST_F(DanceTest, GlobalPowStartsAtAFifthInEveryGameDanceAndGrowsByThreeTenThousandthsATick) {
    GameplayScene* scene = showGame();
    // The second round begins after a dance has raised the strength to 0.23, which shows that each
    // dance starts from 0.2 again and not from where the last one ended.
    for (int round = 0; round < 2; ++round) {
        DanceRythm::classState.globalPow = 0.7;
        Dance::update(game.pinata);
        EXPECT_DOUBLE_EQ(DanceRythm::classState.globalPow, 0.2) << "not dancing";
        GameplayScene::startDance();
        ASSERT_TRUE(Dance::classState.danceIsGoing);
        tick(scene, 100);
        EXPECT_NEAR(DanceRythm::classState.globalPow, 0.2 + 100 * 0.0003, 1e-9);
        Dance::stopDance();
    }
}

TEST_F(DanceTest, TheMenuDanceGrowsFasterAndChangesTempoByBars) {
    engine::MScene* menu = showMenu();
    ASSERT_TRUE(Dance::classState.danceIsGoing) << "the menu dances from its show";
    EXPECT_FALSE(Dance::inGameplay());
    Dance::update(nullptr);
    // One update in the menu adds 0.01, against 0.0003 in the game, and the menu starts from 0
    // instead of 0.2.
    EXPECT_NEAR(DanceRythm::classState.globalPow, 0.01, 1e-12) << "from 0 at the first dance";
    // The rows lie on both sides of each change: the tempo doubles between beats 71.5 and 73,
    // halves the normal one between 79.5 and 81, and is back to 1 by beat 113.
    const struct {
        double beat, tempo;
    } bars[] = {{5, 1}, {71.5, 1}, {73, 2}, {79.5, 2}, {81, 0.5}, {111, 0.5}, {113, 1}, {200, 1}};
    for (const auto& b : bars) {
        host.now += 1;
        Dance::update(nullptr);
        Music::playMusic(0, TITLE);
        musicAt(beatMs(b.beat));
        Dance::update(nullptr);
        EXPECT_EQ(DanceRythm::classState.globalTempo, b.tempo) << "beat " << b.beat;
    }
    // The first row jumps straight to beat 5 and so passes all three splash beats in one update.
    // The later rows must not add a burst.
    EXPECT_EQ(stars(menu), 3 * 35) << "the menu's three splash beats 2, 3 and 4";
}

TEST_F(DanceTest, TheGameDanceBobsTheGloveAndHopsTheBagOnTheBeat) {
    GameplayScene* scene = showGame();
    GameplayScene::startDance();
    // The updates go on raising the strength, so the expectations below multiply by its current
    // value instead of assuming 1.
    DanceRythm::classState.globalPow = 1;
    musicAt(beatMs(0.5));
    Dance::update(game.pinata);
    // The y axis points down, so a negative value lifts the glove.
    EXPECT_NEAR(Dance::classState.danceY, -15 * DanceRythm::classState.globalPow, 1e-9) << "up between beats";
    musicAt(beatMs(1));
    Dance::update(game.pinata);
    EXPECT_NEAR(Dance::classState.danceY, 15 * DanceRythm::classState.globalPow, 1e-9) << "down on the beat";
    EXPECT_DOUBLE_EQ(game.currentBag->ySpeed, 2 * DanceRythm::classState.globalPow);

    Dance::stopDance();
    // The bob is near 15 when the dance stops. It has to glide back to rest, so one tick takes off
    // only 0.1 instead of clearing it.
    const double bob = Dance::classState.danceY;
    tick(scene);
    EXPECT_NEAR(Dance::classState.danceY, bob - 0.1, 1e-9) << "the bob settles back by a tenth a tick";
}

TEST_F(DanceTest, StarBurstsFallOnTheGameSplashBeats) {
    GameplayScene* scene = showGame();
    GameplayScene::startDance();
    Dance::update(game.pinata);
    // The counts add up: beats 12 to 15.5 give one burst each half beat, eight in all, then there
    // are none until beat 20. One update that passes several of these points has to give a burst
    // for each: from 13.6 to 15.6 it passes 14, 14.5, 15 and 15.5, and the count goes from 4 to 8.
    const struct {
        double beat;
        int bursts;
    } steps[] = {{11.9, 0}, {12.1, 1}, {12.6, 2}, {13.6, 4}, {15.6, 8}, {19.9, 8}, {20.1, 9}};
    for (const auto& s : steps) {
        musicAt(beatMs(s.beat));
        Dance::update(game.pinata);
        EXPECT_EQ(stars(scene), 35 * s.bursts) << "beat " << s.beat;
    }
}

TEST_F(DanceTest, PiecesOfOneNameDanceTogetherAndNoDancePiecesStay) {
    GameplayScene* scene = showGame();
    // The test passes this pinata to Dance::update() itself, in place of the game's current one.
    auto* p = dynamic_cast<Pinata*>(Lib::loadObject("pinata_legs"));
    scene->pinataLayer->addChild(p);
    PinataBlock* tail = dynamic_cast<PinataBlock*>(p->getChildrenByNameRecursive("tail"));
    // The tail is marked noDance in the fixture's XML, so its place and rotation have to be the
    // same after the whole piece of music.
    const double tailX = tail->x, tailY = tail->y, tailR = tail->r;
    std::vector<PinataBlock*> legs;
    for (PinataBlock* b : p->findChildren<PinataBlock>())
        if (b->name == "leg") legs.push_back(b);
    ASSERT_EQ(legs.size(), 2u);

    Music::playMusic(0, DANCE);
    Dance::startDance(GameplayScene::isShown());
    std::set<int> framesSeen;
    int frameChanges = 0;
    // Quarter beats over the 64 beats of the loop, so each marked beat falls exactly on a step.
    for (int step = 0; step <= 64 * 4; ++step) {
        musicAt(beatMs(step / 4.0));
        const int before = legs[0]->frame;
        Dance::update(p);
        EXPECT_EQ(legs[0]->frame, legs[1]->frame) << "one frame per group";
        if (legs[0]->frame != before) {
            ++frameChanges;
            EXPECT_TRUE(Dance::classState.timeToChangeImage)
                << "frames change on marked beats, beat " << Dance::classState.dancePhase;
        }
        framesSeen.insert(legs[0]->frame);
        // The dance moves the pieces within the pinata; the pinata itself must not pick up any
        // speed from it.
        EXPECT_EQ(p->xSpeed, 0);
        EXPECT_EQ(p->ySpeed, 0);
    }
    EXPECT_EQ(framesSeen, (std::set<int>{0, 1}));
    EXPECT_GT(frameChanges, 0);
    EXPECT_EQ(tail->x, tailX);
    EXPECT_EQ(tail->y, tailY);
    EXPECT_EQ(tail->r, tailR);
    EXPECT_NE(legs[0]->x, legs[0]->baseX) << "the legs dance";
}

// A minute is 3600 ticks. The count of dancing ticks survives the end of a dance and the change of
// scene, and the 50 ticks without a dance do not add to it: 3599 + 1 gives the first award, and
// 3600 more give the second.
TEST_F(DanceTest, GrammyCountsEveryMinuteOfDancingAcrossDancesAndScenes) {
    GameplayScene* scene = showGame();
    GameplayScene::startDance();
    tick(scene, 3599);
    Dance::stopDance();
    tick(scene, 50);
    EXPECT_EQ(grammy(), 0);
    engine::MScene* menu = showMenu();
    menu->updateInner();
    EXPECT_EQ(grammy(), 1) << "3599 ticks in the game and 1 in the menu";
    for (int i = 0; i < 3599; ++i) menu->updateInner();
    EXPECT_EQ(grammy(), 1);
    menu->updateInner();
    EXPECT_EQ(grammy(), 2);
}

TEST_F(DanceTest, TheDanceButtonNeedsALivingPinataAndAHitEndsTheDanceAndItsMusic) {
    showGame();
    Pinata* p = game.pinata;
    ASSERT_NE(p, nullptr);
    // Without a current pinata the start is refused, and the same call succeeds once the pinata is
    // put back.
    game.pinata = nullptr;
    GameplayScene::startDance();
    EXPECT_FALSE(Dance::classState.danceIsGoing);

    game.pinata = p;
    GameplayScene::startDance();
    ASSERT_TRUE(Dance::classState.danceIsGoing);
    EXPECT_TRUE(Dance::inGameplay());
    ASSERT_NE(Music::current(), nullptr);
    EXPECT_EQ(Music::current()->introId, DANCE_INTRO);
    EXPECT_EQ(Music::current()->loopId, DANCE);
    EXPECT_EQ(audio.lastPlay().name, "Mus_dance3_i");
    EXPECT_EQ(audio.lastPlay().startMs, 0) << "from its beginning";
    auto texts = engine::MStage::currentScene->findChildren<engine::FlyText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getText(), "LETSDANCE");

    // Any hit will do, here one of strength 1. It ends the dance, sets the beat back to 0 and
    // stops the music.
    p->damage(1, 0, 0, 0, 0);
    EXPECT_FALSE(Dance::classState.danceIsGoing);
    EXPECT_EQ(Dance::classState.dancePhase, 0);
    EXPECT_EQ(Music::current(), nullptr) << "the music stops";
}

// The game's first tick finds a dance that belongs to the menu and ends it. Unlike the end caused
// by a hit, this one must leave the music alone, because by then the new scene has started its
// own.
TEST_F(DanceTest, ADanceLeftBehindInAnotherSceneEndsWithoutStoppingTheNewMusic) {
    showMenu();
    ASSERT_TRUE(Dance::classState.danceIsGoing);
    GameplayScene* scene = showGame();
    Music::playMusic(0, 16);
    tick(scene);
    EXPECT_FALSE(Dance::classState.danceIsGoing);
    ASSERT_NE(Music::current(), nullptr);
    EXPECT_EQ(Music::current()->loopId, 16);
}

TEST_F(DanceTest, TwoLampsAtAPeakMakeOneCallUntilTheLevelFallsBelowHalf) {
    engine::MScene* menu = showMenu();
    // The menu's dance has splash beats of its own, whose stars would be added to the ones counted
    // here.
    Dance::stopDance();
    Music::playMusic(0, TITLE);
    auto* lamp1 = dynamic_cast<MusicMeterLamp*>(menu->getChildrenByName("lamp1"));
    // The level is the sum of both sides. At 1.0 the two lamps together make one call; 1.2 and 0.6
    // make no new one, as the level has not yet been below 0.5. Only 0.4 arms them again, so 1.1
    // makes the second call. The alpha follows the level without a limit at 1.
    const struct {
        double peak;  // per side
        int calls;
    } levels[] = {{0.25, 0}, {0.5, 1}, {0.6, 1}, {0.3, 1}, {0.2, 1}, {0.55, 2}};
    for (const auto& l : levels) {
        audio.peak = l.peak;
        menu->updateInner();
        EXPECT_EQ(stars(menu), 35 * l.calls) << "level " << 2 * l.peak;
        EXPECT_DOUBLE_EQ(lamp1->alpha, 2 * l.peak);
    }
}

TEST_F(DanceTest, DancersComeOnStageAfterTheirDelayAndSquashWithoutChangingArea) {
    engine::MScene* menu = showMenu();
    auto* dancer = dynamic_cast<Dancer*>(menu->getChildrenByNameRecursive("figure"));
    ASSERT_NE(dancer, nullptr);
    // Showing the menu started a dance, which has to end before the resting position can be seen.
    // That position is the figure's hideX and hideY.
    Dance::stopDance();
    menu->updateInner();
    EXPECT_TRUE(dancer->visible) << "in the menu a resting dancer stays in view";
    EXPECT_DOUBLE_EQ(dancer->x, -200);
    EXPECT_DOUBLE_EQ(dancer->y, 30);

    Dance::startDance(GameplayScene::isShown());
    // The fixture gives the figure a hideDelay of 10, so after ten ticks it is still fully hidden
    // and begins to come in only after that.
    for (int i = 0; i < 10; ++i) menu->updateInner();
    EXPECT_DOUBLE_EQ(dancer->hidePhase, 1) << "it waits its ten ticks";
    for (int i = 0; i < 500; ++i) {
        menu->updateInner();
        // The two scales add up to 2 on each tick: a width of 1.1 goes with a height of 0.9.
        EXPECT_DOUBLE_EQ(dancer->scaleY, 2 - dancer->scaleX);
    }
    EXPECT_DOUBLE_EQ(dancer->hidePhase, 0);
    EXPECT_LT(std::abs(dancer->x), 40) << "on stage, dancing around its place";

    GameplayScene* scene = showGame();
    Dance::stopDance();
    // Loaded by class name, as the object library has no dancer entry. It therefore has none of
    // the values of the menu's figure, and hideY is set by hand to give the resting place a value
    // that can be recognised.
    auto* figure = dynamic_cast<Dancer*>(Lib::loadObject("gameObjects.Dancer"));
    figure->hideY = 150;
    scene->addChild(figure);
    tick(scene, 60);
    EXPECT_FALSE(figure->visible) << "in the game a resting dancer waits unseen";
    EXPECT_DOUBLE_EQ(figure->y, 150);
}

}  // namespace
