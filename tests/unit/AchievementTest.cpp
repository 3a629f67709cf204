/*
 * Drives the achievement records from counting to display: giveIt and resetCount change a record,
 * and the results are read from the static queries, the permanent settings, the notifications on
 * screen and the trophy room. The records, the notifications and the current scene are shared
 * static state, so the helpers reach them without any object of their own. Game time moves by
 * ticks, while the save timer is found in the host's list and fired by hand. Values that a record
 * should load must be in the settings before the records are first used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/MButton.h"
#include "engine/MFillSprite.h"
#include "engine/MMovieClip.h"
#include "engine/MTextField.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/achievements/DescriptionPane.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/achievements/MSelectionHighlighter.h"
#include "engine/achievements/Notify.h"
#include "engine/achievements/TrophyRoom.h"
#include "engine/ads/HiscoreManager.h"
#include "engine/system/ClassRegistry.h"

using namespace engine;
using engine::achievements::AchievementButton;
using engine::achievements::Notify;
using engine::achievements::TrophyRoom;
using engine::system::Settings;
using engine::system::Value;

namespace {

// The animation of a record that is not earned, and also of an earned one until the room has
// revealed it; the reveal then sets the record's own pic.
constexpr int NOT_EARNED_PIC = 21;

class AchievementTest : public testing_support::ServicesFixture {
protected:
    // Asks for the room first, because the records are created inside its scene and find would
    // have nothing to return before that. An unknown name throws with the name in the message, so
    // a typo in a test does not end in a null reference.
    static AchievementButton& record(const std::string& name) {
        TrophyRoom::instance();
        AchievementButton* a = AchievementButton::find(name);
        if (!a) throw std::runtime_error("no record " + name);
        return *a;
    }
    static TrophyRoom& room() { return *TrophyRoom::instance(); }
    // Counts direct children by class name; stars nested deeper in the scene would not be found.
    static int starsIn(const MDisplayObjectContainer& scene) {
        int n = 0;
        for (const MDisplayObject* child : scene.childrens) n += Lib::getClassName(*child) == "Star";
        return n;
    }
    // A missing child and a child that is no text field both give "<missing>", so the comparison
    // fails readably where a cast result would otherwise be dereferenced.
    static std::string field(const std::string& name) {
        auto* text = dynamic_cast<MTextField*>(room().pane->container->getChildrenByName(name));
        return text ? text->getText() : "<missing>";
    }
    // Imitates a click on the record: showADesc takes no argument, so the record is handed over in
    // MButton::clickedButton, which this helper leaves set.
    static void describe(const std::string& name) {
        MButton::clickedButton = &record(name);
        room().showADesc();
    }
    // The y values come in the order of Notify::shown, not sorted from top to bottom, so a reused
    // row shows up at the end of the list.
    static std::vector<double> notificationRows() {
        std::vector<double> rows;
        for (const MDisplayObjectContainer* clip : Notify::shown()) rows.push_back(clip->y);
        return rows;
    }
};

TEST_F(AchievementTest, ReachingTheGoalEarnsItOnceWritesItAtOnceNotifiesAndTellsThePlatform) {
    host.services.supported = true;
    // A first leaderboard display sets the game services up.
    ads::HiscoreManager::showLeaderboard("board");
    // Planted before the records are first used, so that CANDY1 starts from it: 9995 + 9 = 10004.
    // The count passes the goal and is kept as it is, not cut down to the goal.
    Settings::writePermanent("AC_CANDY1", Value(9995));

    AchievementButton::giveIt("CANDY1", 9);
    EXPECT_TRUE(AchievementButton::isGived("CANDY1"));
    EXPECT_EQ(AchievementButton::currentCount("CANDY1"), 10004);
    // Being earned and being revealed are separate: the flag stays set until the trophy room has
    // played the reveal.
    EXPECT_TRUE(record("CANDY1").needAnim);
    EXPECT_EQ(permanent("A_CANDY1").toBool(), true) << "written when earned, not by the 10 s save";
    ASSERT_EQ(Notify::shown().size(), 1u);
    auto* btn = dynamic_cast<MButton*>(Notify::shown()[0]->getChildrenByNameRecursive("btn"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->animation, record("CANDY1").pic);
    EXPECT_EQ(host.services.unlocked, std::vector<std::string>{"pinata.achievement.candy1"});
    EXPECT_EQ(soundsPlayed("Snd_achive"), 1);
    EXPECT_EQ(starsIn(*MStage::currentScene), Notify::STARS);

    // Counting an earned achievement changes nothing, its counter included.
    ticks(5);
    AchievementButton::giveIt("CANDY1", 5);
    EXPECT_EQ(AchievementButton::currentCount("CANDY1"), 10004);
    EXPECT_EQ(Notify::shown().size(), 1u);
    EXPECT_EQ(host.services.unlocked.size(), 1u);
    EXPECT_EQ(soundsPlayed("Snd_achive"), 1);
}

TEST_F(AchievementTest, AGoalOfZeroIsEarnedByTheFirstCountAndUnknownNamesAreIgnored) {
    AchievementButton::giveIt("NOSUCH", 3);
    // A name without a record reads as earned with a count of 0, so isGived alone does not prove
    // that a record exists.
    EXPECT_TRUE(AchievementButton::isGived("NOSUCH"));
    EXPECT_EQ(AchievementButton::currentCount("NOSUCH"), 0);
    // A goal of 0 is already met by a count of 0, yet the record is not earned until something is
    // counted.
    EXPECT_FALSE(AchievementButton::isGived("WINNER"));
    AchievementButton::giveIt("WINNER");
    EXPECT_TRUE(AchievementButton::isGived("WINNER"));
    // No leaderboard was shown in this test, so the game services were not set up when the
    // achievement was earned.
    EXPECT_TRUE(host.services.unlocked.empty()) << "without set-up the unlock is dropped";
}

TEST_F(AchievementTest, NotificationsOnScreenStackInRowsOfSeventyDownToTheLastRow) {
    for (const char* name : {"WINNER", "DESTROYER", "EGG"}) AchievementButton::giveIt(name, 1000);
    EXPECT_EQ(notificationRows(), (std::vector<double>{130, 200, 270}));

    // A row that was left is taken again.
    Notify::hideByPic(record("DESTROYER").pic);
    // The new notification is last in the list but takes the freed row at 200, hence the order
    // 130, 270, 200.
    AchievementButton::giveIt("NAIL", 20);
    EXPECT_EQ(notificationRows(), (std::vector<double>{130, 270, 200}));

    // Rows go down while their y is at most 420; past that, notifications share the row below it.
    for (const char* name : {"GRAMMY", "HONEY", "TOILET", "HEALTH"}) AchievementButton::giveIt(name, 1000000);
    // With 130, 200 and 270 taken, the next two get 340 and 410. As 410 is not above 420, one more
    // row follows at 480; there the search ends, so the last two both stand at 480.
    EXPECT_EQ(notificationRows(), (std::vector<double>{130, 270, 200, 340, 410, 480, 480}));
}

TEST_F(AchievementTest, ANotificationLeavesByItsOwnTimelineOrByAClickThatOpensTheTrophyRoom) {
    AchievementButton::giveIt("WINNER");
    // The two checks bracket the end of the timeline between 299 and 301 ticks.
    ticks(299);
    EXPECT_EQ(Notify::shown().size(), 1u);
    ticks(2);
    EXPECT_TRUE(Notify::shown().empty()) << "its timeline removed it";

    // Two notifications are put up so that the click can be seen to remove just its own one before
    // the scene changes.
    AchievementButton::giveIt("EGG", 25);
    AchievementButton::giveIt("NAIL", 20);
    auto* btn = dynamic_cast<MButton*>(Notify::shown()[0]->getChildrenByNameRecursive("btn"));
    btn->executeOnClick();
    EXPECT_EQ(Notify::shown().size(), 1u);
    ASSERT_NE(MStage::currentFader, nullptr) << "on its way to the trophy room";
    // The limit of 40 ticks turns a fade that does not end into a failed check below instead of a
    // hanging test.
    for (int i = 0; i < 40 && MStage::currentFader; ++i) ticks(1);
    EXPECT_EQ(MStage::currentScene, &room());
    EXPECT_TRUE(Notify::shown().empty()) << "entering the trophy room clears the notifications";
}

TEST_F(AchievementTest, EnteringTheRoomRevealsEachNewTrophyWithStarsAndSoundSixtyTicksApart) {
    AchievementButton::giveIt("WINNER");
    AchievementButton::giveIt("DESTROYER", 50);
    MStage::showItSceneNow(&room());
    while (MStage::currentScene != &room()) ticks(1);
    // Both trophies are earned by now, but they keep the unearned picture until the shelf has
    // glided to them.
    EXPECT_EQ(record("WINNER").animation, NOT_EARNED_PIC) << "waiting for its reveal";
    EXPECT_EQ(record("DESTROYER").animation, NOT_EARNED_PIC);
    EXPECT_EQ(record("CANDY1").animation, NOT_EARNED_PIC);
    achievements::MScrollLayer& shelf = *room().container;

    ticks(17);
    EXPECT_FALSE(shelf.scrolling);
    ticks(1);
    ASSERT_TRUE(shelf.scrolling) << "18 ticks after the room was shown";
    EXPECT_EQ(shelf.targetX, 50) << "toward WINNER, as far as the shelf goes";

    // Earning plays the same sound, so the reveal is measured against the count so far.
    const int soundsBefore = soundsPlayed("Snd_achive");
    int glide = 0;
    // The length of the glide is not fixed here; the reveal clears needAnim, and 200 ticks is the
    // limit for waiting.
    while (record("WINNER").needAnim && glide < 200) {
        ticks(1);
        ++glide;
    }
    ASSERT_FALSE(record("WINNER").needAnim);
    EXPECT_EQ(record("WINNER").animation, record("WINNER").pic);
    EXPECT_EQ(soundsPlayed("Snd_achive"), soundsBefore + 1);
    EXPECT_EQ(starsIn(room()), TrophyRoom::REVEAL_STARS);
    EXPECT_EQ(room().selected(), &record("WINNER"));
    EXPECT_EQ(room().selection->selectedObject, &record("WINNER"));
    EXPECT_EQ(field("title"), "100 dollar bills");
    // One trophy is revealed at a time, so the second still waits although both were earned before
    // entering.
    EXPECT_TRUE(record("DESTROYER").needAnim);

    ticks(59);
    EXPECT_NE(shelf.targetX, -420) << "not yet";
    ticks(1);
    EXPECT_TRUE(shelf.scrolling);
    // The shelf aims to bring a trophy to x = 410: 410 - 830 = -420.
    EXPECT_EQ(shelf.targetX, -420) << "60 ticks later toward DESTROYER at x = 830";
}

TEST_F(AchievementTest, DescriptionsShowTheTitleTheGoalAndTheProgressSoFar) {
    struct Case {
        const char* name;
        int32_t count;
        const char* title;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"DESTROYER", 7, "Ripper", {"Bash off 50", "pinata parts", "current count: 7", ""}},
        {"WINNER", 0, "100 dollar bills", {"Destroy the", "Rich Gorilla", "", ""}},
        {"CANDY2", 12345, "Platinum Candy", {"Collect 1,000,000 candies", "current count: 12,345", "", ""}},
        {"CANDY2", 0, "Platinum Candy", {"Collect 1,000,000 candies", "current count: - - -", "", ""}},
        {"GRAMMY", 3, "Gramophone", {"To earn this achievement", "Dance for", "10 minutes", "current count: 3"}},
        {"EGG", 25, "Golden Egg", {"For collecting", "25 chocolate eggs", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.count));
        // A count that reaches the goal goes through giveIt and earns the record, which is why EGG
        // at 25 shows no current count. The other counts are set by resetCount, which replaces the
        // old value, so CANDY2 can go from 12345 back to 0. The test for a goal above 0 keeps
        // WINNER unearned, since its 0 would otherwise count as reached.
        if (c.count >= record(c.name).countToGive && record(c.name).countToGive > 0) AchievementButton::giveIt(c.name, c.count);
        else AchievementButton::resetCount(c.name, c.count);
        describe(c.name);
        EXPECT_EQ(field("title"), c.title);
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(field("txt" + std::to_string(i + 1)), c.lines[i]);
        // The target is 410 - x held between -1260 and 50: a record left of x = 360 stops at 50,
        // and one right of x = 1670 stops at -1260.
        EXPECT_EQ(room().container->targetX, std::min(50.0, std::max(-1260.0, 410 - record(c.name).x)));
    }
}

TEST_F(AchievementTest, TheShelfMovingShiftsTheBackgroundAgainstIt) {
    room().container->x = 0;
    // This first update sets the baseline, so the difference below comes from the move alone: -100
    // on the shelf gives +0.2 on the background, 0.002 per unit in the opposite direction.
    room().update();
    const double before = room().bg->x_shift;
    room().container->x = -100;
    room().update();
    EXPECT_NEAR(room().bg->x_shift - before, 0.2, 1e-12);
}

TEST_F(AchievementTest, ASpasmSetsHealthBackToZeroWithoutMarkingItForTheSave) {
    AchievementButton::giveIt("HEALTH", 500);
    AchievementButton::saveAll();
    EXPECT_EQ(permanent("AC_HEALTH").toInt(), 500);
    // Changes the count in memory without marking it as changed, so the following saveAll passes
    // it by and the stored 500 stays.
    AchievementButton::resetCount("HEALTH", 0);
    EXPECT_EQ(AchievementButton::currentCount("HEALTH"), 0);
    AchievementButton::saveAll();
    EXPECT_EQ(permanent("AC_HEALTH").toInt(), 500) << "the new value waits for the next count";
    // Counting adds 1 to the reset value and marks the record, so 1 is stored and not 501.
    AchievementButton::giveIt("HEALTH");
    AchievementButton::saveAll();
    EXPECT_EQ(permanent("AC_HEALTH").toInt(), 1);
}

TEST_F(AchievementTest, TheTenSecondTimerSavesChangedCountersOnly) {
    // The result is dropped; the call makes sure that the records, and the repeating save timer
    // looked up next, exist.
    AchievementButton::currentCount("NAIL");
    int saveTimer = 0;
    for (const auto& [id, timer] : host.timers)
        if (timer.ms == AchievementButton::SAVE_INTERVAL_MS && timer.repeat) saveTimer = id;
    ASSERT_NE(saveTimer, 0);

    AchievementButton::giveIt("NAIL", 3);
    AchievementButton::giveIt("WINNER");
    EXPECT_TRUE(permanent("AC_NAIL").isNone()) << "counting only changes memory";
    host.fireTimer(saveTimer);
    EXPECT_EQ(permanent("AC_NAIL").toInt(), 3);
    EXPECT_TRUE(permanent("AC_WINNER").isNone()) << "an earned counter is no longer saved";

    // Memory still holds 3, so a save that wrote every counter would overwrite this 99.
    Settings::writePermanent("AC_NAIL", Value(99));
    host.fireTimer(saveTimer);
    EXPECT_EQ(permanent("AC_NAIL").toInt(), 99) << "nothing changed since the last save";
}

TEST_F(AchievementTest, ASettingsImportReloadsEveryRecord) {
    AchievementButton::giveIt("NAIL", 2);
    // A_ keys hold the earned flag and AC_ keys the counter. The imported 7 replaces the 2 counted
    // in memory and is not added to it.
    Settings::importFromString(R"({"p": {"A_EGG": true, "AC_NAIL": 7}})");
    EXPECT_TRUE(AchievementButton::isGived("EGG"));
    EXPECT_EQ(AchievementButton::currentCount("NAIL"), 7);
    EXPECT_FALSE(AchievementButton::isGived("WINNER")) << "missing values read as not earned";
}

TEST_F(AchievementTest, AnAchievementOutsideTheTrophyRoomIsNoRecord) {
    host.debug = true;
    AchievementButton::currentCount("WINNER");
    ObjectTemplate stray;
    stray.cls = system::ClassRegistry::get<AchievementButton>();
    stray.fields = {{"name", Value("STRAY")}, {"countToGive", Value(1)}};
    ObjectTemplate scene;
    scene.cls = system::ClassRegistry::get<MScene>();
    scene.children = {stray};
    Lib::setSceneTemplate("strayScene", scene);
    // Loading builds the button in a scene other than the trophy room, where it is turned away
    // with a debug line and does not become findable.
    Lib::loadScene("strayScene");
    EXPECT_EQ(AchievementButton::find("STRAY"), nullptr);
    EXPECT_NE(std::find(host.debugLines.begin(), host.debugLines.end(),
                        "Achievements must be created inside trophyRoom scene only."),
              host.debugLines.end());
}

TEST_F(AchievementTest, ThePaneHidesByFadingAndKeepsItsLinesForATextWithoutLines) {
    achievements::DescriptionPane& pane = *room().pane;
    pane.setDesc("Title", "one\ntwo");
    pane.container->alpha = 1;
    pane.setDesc("Other", "");
    EXPECT_EQ(field("title"), "Other");
    EXPECT_EQ(field("txt1"), "one") << "a text without lines empties no field";
    pane.setDesc("", "");
    EXPECT_TRUE(pane.hidding);
    EXPECT_EQ(field("title"), "Other") << "both empty: nothing else changes";
    // Ten updates take the alpha from 1 to 0 in small steps; the check allows 1e-9 because steps
    // of a tenth do not add up exactly in floating point.
    for (int i = 0; i < 10; ++i) pane.update();
    EXPECT_LE(pane.container->alpha, 1e-9);
    EXPECT_TRUE(pane.visible) << "a pane with a container fades, it does not hide itself";
}

TEST_F(AchievementTest, TheSelectionFrameSitsOnAButtonsHitRectangleAndFadesWithoutSelection) {
    achievements::MSelectionHighlighter& frame = *room().selection;
    AchievementButton& egg = record("EGG");
    room().container->x = -300;
    // The frame follows global coordinates, which must be recomputed after the shelf was moved by
    // hand, or they would still describe the old position.
    room().recalcGlobalsRecursive();
    frame.select(&egg);
    frame.alpha = 0;
    frame.update();
    EXPECT_DOUBLE_EQ(frame.alpha, 0.1);
    EXPECT_DOUBLE_EQ(frame.x, egg.x_Global);
    EXPECT_DOUBLE_EQ(frame.y, egg.y_Global);
    // The corners are placed relative to the frame itself, 64 units to each side, so they enclose
    // a rectangle of 128 by 128 around the button.
    EXPECT_DOUBLE_EQ(frame.lt->x, -64);
    EXPECT_DOUBLE_EQ(frame.lt->y, -64);
    EXPECT_DOUBLE_EQ(frame.rb->x, 64);
    EXPECT_DOUBLE_EQ(frame.rb->y, 64);
    EXPECT_DOUBLE_EQ(frame.rt->x, 64);
    EXPECT_DOUBLE_EQ(frame.lb->y, 64);

    // Anything else is framed by its drawn half-size; without one the frame does not show.
    auto* plain = static_cast<MDisplayObject*>(system::ClassRegistry::get<MDisplayObject>()->create());
    // A freshly constructed object has no drawn size, so the alpha ends at 0 instead of rising
    // from 0.1 to 0.2.
    plain->newPreConstruction();
    frame.select(plain);
    frame.update();
    EXPECT_EQ(frame.alpha, 0);

    frame.select(nullptr);
    // Starts between two steps, so that one update shows the fade of 0.1 without reaching 0.
    frame.alpha = 0.35;
    frame.update();
    EXPECT_DOUBLE_EQ(frame.alpha, 0.25);
    EXPECT_FALSE(frame.isPlaying);
}

}  // namespace
