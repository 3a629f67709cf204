/*
 * Checks how a movie clip's timeline text is read, played, saved and recycled. A track is written
 * as name{loop keyframe{type{keyframes, with a keyframe as call}value}time}smooth; "{" separates
 * keyframes and "|" separates tracks. Most tests build a clip from such text, advance it tick by
 * tick and compare its fields or the ticks on which its actions ran. The later ones go through the
 * object library, where clips and tracks come from pools and keyframes are shared with the
 * template, and the last one plays the game's own scene faders. Tick n shows time n - 1, so a
 * keyframe at time 30 acts on tick 31.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestData.h"
#include "engine/Lib.h"
#include "engine/MMovieClip.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"
#include "engine/tween/TimeLineField.h"
#include "engine/tween/TimelineKeyframe.h"
#include "platform/EmbeddedData.h"

using engine::Lib;
using engine::MDisplayObjectContainer;
using engine::MMovieClip;
using engine::MStage;
using engine::system::ClassBuilder;
using engine::system::ClassRegistry;
using engine::tween::TimeLineField;
using engine::tween::TimelineKeyframe;

namespace {

// Shared by run(), which counts it up before each update, and ProbeClip::hit(), which records it.
// The first update is therefore tick 1.
int tick = 0;

// Records the ticks on which its timeline calls `hit`.
struct ProbeClip : MMovieClip {
    std::vector<int> hits;
    void hit() { hits.push_back(tick); }
    // Registering the method under its name is what lets an action in the text, such as this~hit,
    // find it.
    static void describe(ClassBuilder<ProbeClip>& b) { b.method("hit", &ProbeClip::hit); }
};

// "~" stands for the call path separator.
std::string tl(std::string text) {
    std::replace(text.begin(), text.end(), '~', '\x1e');
    return text;
}

class TimelineTest : public ::testing::Test {
protected:
    // The class tables come first, since the probe is registered with MMovieClip as its base.
    // Clearing the library drops the entries of earlier tests.
    void SetUp() override {
        testing_support::loadClassTables();
        ClassRegistry::add<ProbeClip, MMovieClip>("test.ProbeClip");
        Lib::clear();
        tick = 0;
    }
    // Clips in this list are disposed together with their children, so a clip that a test disposes
    // itself, or hangs below another listed clip, must not be in it.
    void TearDown() override {
        for (MMovieClip* c : made) Lib::disposeObjectAndChildrens(c);
    }

    // A clip built the way the library builds one, with the timeline of the text.
    ProbeClip* clip(const std::string& text, int32_t delay = 0) {
        auto* c = static_cast<ProbeClip*>(ClassRegistry::get<ProbeClip>()->create());
        c->newPreConstruction();
        // The clip may come from the pool with the hits of an earlier use.
        c->hits.clear();
        c->delay = delay;
        std::vector<TimeLineField*> tracks = MMovieClip::lineFromXML(tl(text));
        c->setTimeLine(tracks);
        // The parsed tracks go back as soon as the clip has taken its timeline, so the clip must
        // not depend on these track objects while it plays.
        for (TimeLineField* t : tracks) t->dispose();
        c->constructorInner();
        made.push_back(c);
        return c;
    }
    // Calls the clip's own update without a stage, so nothing else moves between two ticks.
    static void run(MMovieClip& c, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            ++tick;
            c.updateInner();
        }
    }

    std::vector<MMovieClip*> made;
};

// The period is the last keyframe's time minus the loop keyframe's time plus 1. Times 0 and 30
// give 31, so an action at 30 runs on ticks 31, 62 and 93. Looping from 20 back to keyframe 1 at
// time 10 gives 11: ticks 11, 22, 33. A delay shifts the whole run, so 10 moves the first action
// from tick 1 to 11.
TEST_F(TimelineTest, KeyframeActionsRunOnTheTicksTheirTimesAndLoopsGive) {
    struct Case {
        const char* what;
        const char* text;
        int32_t delay;
        int ticks;
        std::vector<int> hits;
    };
    const Case cases[] = {
        {"a lone keyframe at tick 0 fires on every tick", "alpha{0{0{this~hit}1}0}0", 0, 5, {1, 2, 3, 4, 5}},
        {"keyframes at 0 and 30 loop with a period of 31", "x{0{0{}0}0}0{this~hit}1}30}0", 0, 100, {31, 62, 93}},
        {"a delay of 10 holds the first action until tick 11", "x{0{0{this~hit}0}0}0{}1}30}0", 10, 45, {11, 42}},
        {"looping to keyframe 1 repeats from its time", "x{1{0{}0}0}0{this~hit}1}10}0{}2}20}0", 0, 40, {11, 22, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tick = 0;
        ProbeClip* probe = clip(c.text, c.delay);
        run(*probe, c.ticks);
        EXPECT_EQ(probe->hits, c.hits);
    }
}

// Linear adds (10 - 0) / 10 = 1 on each tick and reaches 10 on tick 10. The spring adds a tenth of
// the remaining distance to the speed, multiplies it by 0.85 and then moves x by it.
TEST_F(TimelineTest, LinearArrivesExactlyWhileCornerAndSmoothPullWithADampedSpring) {
    ProbeClip* linear = clip("x{0{0{}0}0}2{}10}10}2");
    std::vector<double> xs;
    for (int i = 0; i < 10; ++i) {
        run(*linear, 1);
        xs.push_back(linear->x);
    }
    EXPECT_EQ(xs, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // CORNER starts at the straight-line speed 1 and then pulls; SMOOTH starts from rest.
    ProbeClip* corner = clip("x{0{0{}0}0}0{}10}10}1");
    ProbeClip* smooth = clip("x{0{0{}0}0}0{}10}10}0");
    run(*corner, 1);
    run(*smooth, 1);
    EXPECT_DOUBLE_EQ(corner->x, (1 + 10.0 / 10) * 0.85);
    EXPECT_DOUBLE_EQ(smooth->x, (10.0 / 10) * 0.85);
    run(*corner, 1);
    run(*smooth, 1);
    // After the first tick x and speed are both 1.7, hence the value appears twice. The speed
    // becomes (1.7 + 0.83) * 0.85 = 2.1505 and x 3.8505. The distance is still divided by 10 on
    // the second tick, not by the 9 ticks left.
    EXPECT_DOUBLE_EQ(corner->x, 1.7 + (1.7 + (10 - 1.7) / 10) * 0.85);
    EXPECT_DOUBLE_EQ(smooth->x, 0.85 + (0.85 + (10 - 0.85) / 10) * 0.85);
}

TEST_F(TimelineTest, SteppedTracksApplyTheirValuesExactlyAtTheKeyframeTicks) {
    ProbeClip* blink = clip("visible{0{2{}true}0}0{}false}10}0{}true}20}0");
    EXPECT_TRUE(blink->visible) << "reset applies the first keyframe";
    for (int n = 1; n <= 45; ++n) {
        run(*blink, 1);
        // The keyframe at 10 hides the clip on tick 11 and the one at 20 shows it on tick 21. The
        // period is 21, so the same happens again on ticks 32 and 42.
        const bool hidden = (n >= 11 && n <= 20) || (n >= 32 && n <= 41);
        EXPECT_EQ(blink->visible, !hidden) << "tick " << n;
    }

    // A track of type 1 cuts the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2, not -3.
    // The second value arrives on tick 6, for time 5.
    ProbeClip* frames = clip("frame{0{1{}2.9}0}0{}-2.9}5}0");
    EXPECT_EQ(frames->frame, 2);
    run(*frames, 6);
    EXPECT_EQ(frames->frame, -2);
}

// A field name the class does not have must neither throw nor disturb the other tracks. The
// isPlaying track stops its own clip: false at time 3 is applied on tick 4.
TEST_F(TimelineTest, OtherFieldsAreSetThroughTheRegistryAndUnknownOnesAreLeftAlone) {
    ProbeClip* c = clip("midX{0{1{}5.5}0}0|nosuch{0{0{}1}0}0|isPlaying{0{2{}true}0}0{}false}3}0");
    EXPECT_EQ(c->midX, 5) << "a stepped int track sets an int";
    run(*c, 3);
    EXPECT_TRUE(c->isPlaying);
    run(*c, 1);
    EXPECT_FALSE(c->isPlaying);
}

// Both tracks move 1 unit a tick, so x and y equal the number of ticks played. The stop at time 30
// runs on tick 31, which still counts in full. The five ticks after it change nothing, and play()
// continues with 32 without running the stop again.
TEST_F(TimelineTest, StopInAnActionKeepsThatTicksValuesAndPlayGoesOnFromTheNextTick) {
    ProbeClip* c = clip("x{0{0{}0}0}2{this~stop}30}30}2{}40}40}2|y{0{0{}0}0}2{}100}100}2");
    run(*c, 31);
    EXPECT_FALSE(c->isPlaying);
    EXPECT_DOUBLE_EQ(c->x, 31) << "the stopping track finishes its tick";
    EXPECT_DOUBLE_EQ(c->y, 31) << "later tracks still run in the stopping tick";
    run(*c, 5);
    EXPECT_DOUBLE_EQ(c->x, 31);
    EXPECT_DOUBLE_EQ(c->y, 31);

    c->play();
    run(*c, 1);
    EXPECT_DOUBLE_EQ(c->x, 32);
    EXPECT_DOUBLE_EQ(c->y, 32);
}

// The tree is top with inner and plain as children, and belowPlain under plain. The plain
// container is no movie clip, so the walk ends there and belowPlain keeps its state.
TEST_F(TimelineTest, PlayAndStopRecursiveDescendOnlyThroughMovieClips) {
    ProbeClip* top = clip("x{0{0{}0}0}0");
    ProbeClip* inner = clip("x{0{0{}0}0}0");
    ProbeClip* belowPlain = clip("x{0{0{}0}0}0");
    auto* plain = static_cast<MDisplayObjectContainer*>(ClassRegistry::get<MDisplayObjectContainer>()->create());
    plain->newPreConstruction();
    plain->addChild(belowPlain);
    top->addChild(inner);
    top->addChild(plain);
    // The other clips now hang below top and are disposed with it; left in the list, they would be
    // disposed twice.
    made.erase(std::remove_if(made.begin(), made.end(), [&](MMovieClip* m) { return m != top; }), made.end());

    top->stopRecursive();
    EXPECT_FALSE(top->isPlaying);
    EXPECT_FALSE(inner->isPlaying);
    EXPECT_TRUE(belowPlain->isPlaying);
    // Stopped by hand first, so that a playRecursive() reaching it would show as a change.
    belowPlain->stop();
    top->playRecursive();
    EXPECT_TRUE(inner->isPlaying);
    EXPECT_FALSE(belowPlain->isPlaying);
}

// Reads a text, checks each keyframe, and expects the same text back. Texts in a looser form come
// back in the strict one.
TEST_F(TimelineTest, TimelineTextReadsIntoKeyframesAndWritesBackInItsOwnForm) {
    const std::string plate = "x{0{0{}410}0}0{}417}98}0{}402}182}0{}401}234}0{}410}291}0";
    std::vector<TimeLineField*> tracks = MMovieClip::lineFromXML(plate);
    ASSERT_EQ(tracks.size(), 1u);
    const TimeLineField& x = *tracks[0];
    EXPECT_EQ(x.fieldName, "x");
    EXPECT_EQ(x.loopFrameNum, 0);
    EXPECT_EQ(x.type, TimeLineField::INTERPOLATED);
    const std::vector<std::pair<double, int32_t>> expected{{410, 0}, {417, 98}, {402, 182}, {401, 234}, {410, 291}};
    ASSERT_EQ(x.frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(x.frames[i]->value, expected[i].first) << i;
        EXPECT_EQ(x.frames[i]->time, expected[i].second) << i;
        EXPECT_EQ(x.frames[i]->smooth, TimelineKeyframe::SMOOTH) << i;
        EXPECT_EQ(x.frames[i]->call, "") << i;
    }
    EXPECT_EQ(MMovieClip::timelineToXML(tracks), plate);
    // getValue() goes straight between neighbours, whatever their smoothing: 49 is halfway from 0
    // to 98, so 410 + 7 / 2 = 413.5. Times before the first or after the last keyframe give the
    // end values.
    EXPECT_DOUBLE_EQ(x.getValue(49), 413.5);
    EXPECT_EQ(x.getValue(-5), 410);
    EXPECT_EQ(x.getValue(400), 410);
    for (TimeLineField* t : tracks) t->dispose();

    struct Case {
        const char* text;
        const char* written;
    };
    // Line breaks and the spaces around a track are dropped, an int track writes 2.9 back as 2,
    // and a bool track takes "True" or "-" as false. Blank text gives no tracks.
    const Case cases[] = {
        {"scale{0{0{}0.271}0}0{this~stop}1}30}0{}1}31}2", "scale{0{0{}0.271}0}0{this~stop}1}30}0{}1}31}2"},
        {"x{0{0\n{}1}0}0|\r\n  y{0{1{}2.9}5}1\n", "x{0{0{}1}0}0|y{0{1{}2}5}1"},
        {"v{0{2{}true}0}0{}True}1}0{}-}2}0", "v{0{2{}true}0}0{}false}1}0{}false}2}0"},
        {" \n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TimeLineField*> read = MMovieClip::lineFromXML(tl(c.text));
        EXPECT_EQ(MMovieClip::timelineToXML(read), tl(c.written));
        for (TimeLineField* t : read) t->dispose();
    }
}

TEST_F(TimelineTest, MalformedTimelineTextThrowsAndGivesBackWhatItTook) {
    // Among these are a loop number with no such keyframe (1 with a single keyframe), a missing
    // field name, a value too large for a double (1e999), a negative or fractional time, and a "|"
    // with no track after it.
    const char* const broken[] = {
        "x",
        "x{0{0",
        "x{0{0{}1}0",
        "x{0{0{}1}0}0}9",
        "{0{0{}1}0}0",
        "x{1{0{}1}0}0",
        "x{-1{0{}1}0}0",
        "x{a{0{}1}0}0",
        "x{0{0{}abc}0}0",
        "x{0{0{}}0}0",
        "x{0{0{}nan}0}0",
        "x{0{0{}1e999}0}0",
        "x{0{0{}1}-1}0",
        "x{0{0{}1}0.5}0",
        "x{0{0{}1}99999999999}0",
        "x{0{0{}1}0}0|y{0{0{}1}0}x",
        "x{0{0{}1}0}0|",
    };
    // Fills the pools with two tracks and four keyframes before counting. A broken text then takes
    // its objects from there; were they newly made, giving them back would raise the counts and
    // hide whether all of them returned.
    std::vector<TimeLineField*> warm = MMovieClip::lineFromXML("x{0{0{}1}0}0{}1}0}0|y{0{0{}1}0}0{}1}0}0");
    for (TimeLineField* t : warm) t->dispose();
    const size_t tracks = TimeLineField::pooled();
    const size_t keyframes = TimelineKeyframe::pooled();
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_THROW(MMovieClip::lineFromXML(text), std::runtime_error);
        EXPECT_EQ(TimeLineField::pooled(), tracks);
        EXPECT_EQ(TimelineKeyframe::pooled(), keyframes);
    }
}

// Class 8 and the reference class 14 come from the game's field-type table.
const char* const kClipObjects = R"(<objects>
    <node ueuaaie="walker" classID="8" scale="1" alpha="1" visible="true" isPlaying="true"
          tl="x{0{0{}0}0}2{}10}10}2|frame{0{1{}0}0}0{this&#30;stop}3}5}0"/>
    <node ueuaaie="holder" classID="3">
        <node classID="14" libReference="walker" tl="y{0{0{}7}0}0"/>
        <node classID="14" libReference="walker"/>
    </node>
</objects>)";

// Character 30 in the XML is '\x1e', the separator that tl() puts in for "~". The clip is saved
// before it has played, and the copy loaded from that entry must then run just like the original.
TEST_F(TimelineTest, LibraryClipsPlayTheirNodesTimelineAndSaveItBack) {
    Lib::fromXML("<scenes/>", kClipObjects);
    ASSERT_NE(Lib::getObjectTemplate("walker")->timeline.find('\x1e'), std::string::npos)
        << "the character reference reaches the reader as the separator";

    auto* walker = dynamic_cast<MMovieClip*>(Lib::loadObject("walker"));
    ASSERT_NE(walker, nullptr);
    made.push_back(walker);
    Lib::saveObject(*walker, "copy");
    EXPECT_EQ(Lib::getObjectTemplate("copy")->timeline, tl("x{0{0{}0}0}2{}10}10}2|frame{0{1{}0}0}0{this~stop}3}5}0"));

    // The stop sits at time 5 and so runs on tick 6, where x has moved 6 times by 1.
    run(*walker, 6);
    EXPECT_FALSE(walker->isPlaying) << "the action with the separator ran";
    EXPECT_EQ(walker->frame, 3);
    EXPECT_DOUBLE_EQ(walker->x, 6);

    auto* copy = dynamic_cast<MMovieClip*>(Lib::loadObject("copy"));
    ASSERT_NE(copy, nullptr);
    made.push_back(copy);
    run(*copy, 6);
    EXPECT_FALSE(copy->isPlaying);
    EXPECT_DOUBLE_EQ(copy->x, 6);

    auto* holder = dynamic_cast<MDisplayObjectContainer*>(Lib::loadObject("holder"));
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->childrens.size(), 2u);
    auto* withOwn = dynamic_cast<MMovieClip*>(holder->childrens[0]);
    auto* without = dynamic_cast<MMovieClip*>(holder->childrens[1]);
    ASSERT_NE(withOwn, nullptr);
    ASSERT_NE(without, nullptr);
    // A reference with its own timeline plays that one instead of the walker's two tracks, and a
    // reference without one gets none; the walker's is not inherited. y is 7 before any tick
    // because the first keyframe is applied when the clip is built.
    ASSERT_EQ(withOwn->timeline.size(), 1u);
    EXPECT_EQ(withOwn->timeline[0]->fieldName, "y");
    EXPECT_EQ(withOwn->y, 7);
    EXPECT_TRUE(without->timeline.empty());
    Lib::disposeObjectAndChildrens(holder);
}

// Each round loads, plays and disposes the clip. Tracks hold playing state, so each clip has its
// own; keyframes are compared by pointer, since the clip must read those of the template.
TEST_F(TimelineTest, RebuildingAClipReusesPooledTracksAndSharesTheTemplatesKeyframes) {
    Lib::fromXML("<scenes/>", kClipObjects);
    const std::vector<TimeLineField*>& templateTracks = *Lib::getObjectTemplate("walker")->tracks;
    MMovieClip* first = nullptr;
    size_t tracks = 0, keyframes = 0;
    for (int round = 0; round < 5; ++round) {
        MMovieClip* c = dynamic_cast<MMovieClip*>(Lib::loadObject("walker"));
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->timeline.size(), templateTracks.size());
        for (size_t i = 0; i < templateTracks.size(); ++i) {
            EXPECT_NE(c->timeline[i], templateTracks[i]) << "the clip plays its own track";
            EXPECT_EQ(c->timeline[i]->frames.front(), templateTracks[i]->frames.front()) << "and reads no copy";
        }
        run(*c, 3);
        Lib::disposeObjectAndChildrens(c);
        // The first round may still make new objects, so its counts are the baseline. Later rounds
        // must end with the same numbers: more would mean objects made anew, fewer would mean some
        // not given back.
        if (round == 0) {
            first = c;
            tracks = TimeLineField::pooled();
            keyframes = TimelineKeyframe::pooled();
            continue;
        }
        EXPECT_EQ(c, first) << "the clip comes back from its pool";
        EXPECT_EQ(TimeLineField::pooled(), tracks) << "round " << round;
        EXPECT_EQ(TimelineKeyframe::pooled(), keyframes) << "round " << round;
    }
}

// Warming puts ready clips under those already in the pool, so a disposed clip is still handed out
// first and the order of reuse stays as it was.
TEST_F(TimelineTest, WarmedClipsWaitBelowDisposedOnesAndComeWithTheirTracks) {
    Lib::fromXML("<scenes/>", kClipObjects);
    MMovieClip* used = dynamic_cast<MMovieClip*>(Lib::loadObject("walker"));
    ASSERT_NE(used, nullptr);
    run(*used, 2);
    Lib::disposeObjectAndChildrens(used);
    // The class is looked up through the disposed clip, which still exists because it waits in the
    // pool.
    engine::system::ClassInfo* clips = ClassRegistry::of(*used);
    const size_t pooled = clips->pooled();

    Lib::warm("walker", 2);
    EXPECT_EQ(clips->pooled(), pooled + 2);
    // The number is a total for the entry, not an addition: asking for 2 again adds nothing, and
    // the 3 asked for through the holder adds one more.
    Lib::warm("walker", 2);
    Lib::warm("nothing", 1);
    EXPECT_EQ(clips->pooled(), pooled + 2) << "warm again and a missing entry change nothing";
    Lib::warm("holder", 3);
    EXPECT_EQ(clips->pooled(), pooled + 3) << "the entry its references name is warmed to the same count";

    auto* first = dynamic_cast<MMovieClip*>(Lib::loadObject("walker"));
    made.push_back(first);
    EXPECT_EQ(first, used) << "the disposed clip comes first, as without warming";
    for (int i = 0; i < 2; ++i) {
        // An unchanged track pool over the load shows that the warmed clip took no tracks from it.
        const size_t tracks = TimeLineField::pooled();
        auto* warmed = dynamic_cast<MMovieClip*>(Lib::loadObject("walker"));
        ASSERT_NE(warmed, nullptr);
        made.push_back(warmed);
        EXPECT_EQ(TimeLineField::pooled(), tracks) << "its own tracks were ready";
        run(*warmed, 6);
        EXPECT_FALSE(warmed->isPlaying);
        EXPECT_EQ(warmed->frame, 3);
        EXPECT_DOUBLE_EQ(warmed->x, 6);
    }
    // Three clips were warmed and three loaded, which leaves the count where it began.
    EXPECT_EQ(clips->pooled(), pooled);

    auto* holder = dynamic_cast<MDisplayObjectContainer*>(Lib::loadObject("holder"));
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->childrens.size(), 2u) << "a warmed holder loads its references' objects in their place";
    EXPECT_NE(dynamic_cast<MMovieClip*>(holder->childrens[0]), nullptr);
    Lib::disposeObjectAndChildrens(holder);
}

// The same run as the game's start, then the way to the trophy room through the long fader.
TEST_F(TimelineTest, TheGamesFadersSwitchTheSceneAtFullCoverAndThenLeave) {
    MStage::reset();
    Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));

    struct Phase {
        const char* scene;
        const char* fader;
        int shootTick;
        int endTick;
        std::vector<std::string> stack;
    };
    // The second phase needs the first: the main menu has to be the current scene for it to land
    // on the stack when the trophy room is shown.
    const Phase phases[] = {{"mainMenu", "", 12, 26, {}}, {"trophyRoom", "longFader", 30, 70, {"mainMenu"}}};
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.scene);
        MStage::showItSceneNow(p.scene, p.fader);
        // 0 means not seen yet. Ticks count from 1, so a switch that never happens fails the
        // comparison below.
        int shotAt = 0, endedAt = 0;
        double alphaBeforeShot = 0;
        for (int n = 1; n <= 100; ++n) {
            // Sampled before the update and no longer after the switch, so the value kept is the
            // cover's opacity on the eve of the switch. Fader and cover multiply, so 1 needs both
            // to be fully opaque.
            if (!shotAt && MStage::currentFader)
                alphaBeforeShot = MStage::currentFader->alpha * MStage::currentFader->getChildrenByName("cover")->alpha;
            MStage::updateGlobal();
            if (!shotAt && MStage::currentScene->nameInLib == p.scene) shotAt = n;
            if (!endedAt && !MStage::currentFader) endedAt = n;
        }
        EXPECT_EQ(shotAt, p.shootTick);
        EXPECT_EQ(endedAt, p.endTick);
        EXPECT_EQ(alphaBeforeShot, 1) << "the switch happens under full cover";
        ASSERT_NE(MStage::currentScene, nullptr);
        EXPECT_EQ(MStage::currentScene->nameInLib, p.scene);
        EXPECT_EQ(MStage::currentFader, nullptr);
        std::vector<std::string> stack;
        for (engine::MScene* s : MStage::showStack) stack.push_back(s->nameInLib);
        EXPECT_EQ(stack, p.stack);
    }
}

}  // namespace
