/*
 * Drives the records scene from request to screen with a fake web client. A test shows the scene,
 * lets the fade finish through shownRoom, hands in an answer as text and then inspects the lines
 * built from it, their named parts and the saved settings. Order matters: the request goes out
 * when the scene is shown, and lines appear only once the answer is in and the scene is the one on
 * display. The score dialogue is tested through key events sent to the stage.
 */
#include "engine/achievements/RecordsRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/MButton.h"
#include "engine/MMovieClip.h"
#include "engine/MTextField.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/achievements/SubmitDialogue.h"
#include "engine/system/Settings.h"

using namespace engine;
using engine::achievements::RecordsRoom;
using engine::achievements::SubmitDialogue;
using engine::system::Settings;
using engine::system::Value;

namespace {

const std::string RS = "\x1e";
// Stands between the blocks of an answer: after the yourID block and between one page of entries
// and the next.
const std::string SEP = RS + "-" + RS + "-" + RS;

// Builds one page of an answer, three fields per entry. The ids 17 and 4 give 17, Player17, 1000,
// 4, Player4, 990, with RS between the fields, so scores fall by 10 per place.
std::string entries(const std::vector<std::string>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i ? RS : "") + ids[i] + RS + "Player" + ids[i] + RS + std::to_string(1000 - 10 * i);
    return text;
}

class RecordsRoomTest : public testing_support::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        host.webClient.endpoint = "http://records.test";
    }
    // Ticks until the fade is over, at most 40 times, so a fade that hangs cannot hang the test.
    // It throws because it returns a reference and has no null to give back.
    static RecordsRoom& shownRoom() {
        for (int i = 0; i < 40 && MStage::currentFader; ++i) ticks(1);
        if (!RecordsRoom::shown()) throw std::runtime_error("the records scene is not shown");
        return *RecordsRoom::shown();
    }
    static std::vector<MDisplayObjectContainer*> lines(RecordsRoom& room) {
        std::vector<MDisplayObjectContainer*> out;
        for (MDisplayObject* child : room.layer->childrens) out.push_back(child->asContainer());
        return out;
    }
    // A line is an outer container whose first child holds the named parts, so lookups by name
    // have to go one level down.
    static MDisplayObjectContainer* inner(MDisplayObjectContainer* line) { return line->childrens.front()->asContainer(); }
    static MDisplayObject* part(MDisplayObjectContainer* line, const std::string& name) {
        return inner(line)->getChildrenByName(name);
    }
    // A part that is missing or is not a text field gives "<removed>", so a comparison fails with
    // a readable message and not with a crash.
    static std::string text(MDisplayObjectContainer* line, const std::string& name) {
        auto* field = dynamic_cast<MTextField*>(part(line, name));
        return field ? field->getText() : "<removed>";
    }
    // Answers the newest request; at least one must have been sent, or the index wraps below zero.
    void answer(const std::string& body) { host.webClient.answer(host.webClient.requests.size() - 1, body); }
    static MButton* pageButton(RecordsRoom& room, int tag) {
        for (MDisplayObject* child : room.childrens)
            if (auto* b = dynamic_cast<MButton*>(child); b && b->tag == tag) return b;
        return nullptr;
    }
    static void key(int32_t code) {
        platform::InputEvent down{platform::InputEvent::Type::KeyDown};
        down.key = code;
        MStage::onInput(down);
    }
};

TEST_F(RecordsRoomTest, TheOwnEntriesAreMarkedTheLayerGlidesToTheRecognisedOneAndTheSeenOnesAreSaved) {
    // Ids 4 and 12 are remembered as the player's own from earlier visits to page 0.
    Settings::writePermanent("myRecords_0", Value("4,12"));
    RecordsRoom::show();
    ASSERT_EQ(host.webClient.requests.size(), 1u);
    EXPECT_EQ(host.webClient.requests[0].url, "http://records.test/hiscores/?r=" + ads::WebRecords::encodeRequest("", "", "tk-1"));
    RecordsRoom& room = shownRoom();
    EXPECT_TRUE(room.layer->childrens.empty()) << "waiting for the answer";

    // The answer names 17 as the player's entry. Of the remembered ids only 4 is in the table, so
    // 17 is marked in full, 4 at a third, and 9 has no mark.
    answer("yourID" + RS + "17" + SEP + entries({"17", "4", "9"}));
    EXPECT_EQ(RecordsRoom::pageShown(), 0);
    const auto shown = lines(room);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_DOUBLE_EQ(part(shown[0], "you")->alpha, 1) << "the recognised entry";
    EXPECT_NEAR(part(shown[1], "you")->alpha, 1.0 / 3, 1e-12) << "an own entry from before";
    EXPECT_EQ(part(shown[2], "you"), nullptr) << "someone else's";
    EXPECT_TRUE(room.layer->scrolling);
    EXPECT_EQ(permanent("myRecords_0").toText(), "17,4") << "12 fell off the table";
    EXPECT_EQ(text(shown[0], "nm"), "Player17");
    EXPECT_EQ(text(shown[0], "score"), "1000");
}

TEST_F(RecordsRoomTest, LinesStandLowerForThePodiumAndLaterPlacesShowTheirNumber) {
    RecordsRoom::show();
    RecordsRoom& room = shownRoom();
    answer(entries({"a", "b", "c", "d", "e", "f"}));
    const auto shown = lines(room);
    ASSERT_EQ(shown.size(), 6u);
    // The first three steps are 50 units and the later ones 40. The next line would stand at 370,
    // and 370 + 100 is below 480, so the layer keeps the minimum height.
    const double ys[] = {100, 150, 200, 250, 290, 330};
    for (size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(shown[i]->y, ys[i]) << "line " << i + 1;
    for (int place = 1; place <= 3; ++place) {
        auto* star = dynamic_cast<MSprite*>(part(shown[place - 1], "star"));
        ASSERT_NE(star, nullptr);
        // Places 1 to 3 show frames 0 to 2 of the star and have no number; from place 4 on it is
        // the other way round.
        EXPECT_EQ(star->frame, place - 1);
        EXPECT_EQ(part(shown[place - 1], "place"), nullptr);
    }
    EXPECT_EQ(part(shown[3], "star"), nullptr);
    EXPECT_EQ(text(shown[3], "place"), "4.");
    EXPECT_EQ(text(shown[5], "place"), "6.");
    EXPECT_DOUBLE_EQ(room.layer->fullArea.height, 480) << "max(y + 100, 480) with y = 370";
}

TEST_F(RecordsRoomTest, SwitchingPagesSendsTheOldLinesAwayAndAPageWithoutEntriesClosesTheScene) {
    RecordsRoom::show();
    RecordsRoom& room = shownRoom();
    // Two blocks make two pages: two daily entries and one overall entry.
    answer(entries({"a", "b"}) + SEP + entries({"c"}));
    MButton* daily = pageButton(room, 0);
    MButton* overall = pageButton(room, 1);
    ASSERT_TRUE(daily && overall);
    // A button without the mark counts as not selected, the same as one whose mark is hidden.
    auto selected = [](MButton* b) {
        MDisplayObject* mark = b->getChildrenByName("selected");
        return mark && mark->visible;
    };
    // The button of the page on display is disabled, so that page cannot be picked again.
    EXPECT_FALSE(daily->enabled);
    EXPECT_TRUE(overall->enabled);
    EXPECT_TRUE(selected(daily));
    EXPECT_FALSE(selected(overall));

    room.showOweral();
    EXPECT_EQ(RecordsRoom::pageShown(), 1);
    EXPECT_TRUE(daily->enabled);
    EXPECT_FALSE(overall->enabled);
    EXPECT_FALSE(selected(daily)) << "the page shown wears the selected look, the other one not";
    EXPECT_TRUE(selected(overall));
    // The old lines stay in the layer while they move out. After 12 ticks only the single overall
    // line is left.
    ticks(12);
    EXPECT_EQ(lines(room).size(), 1u) << "the old lines played their way out";

    // The page buttons ease to their places, the current one 30 units to the right and dimmed.
    ticks(120);
    // Easing comes close to its target without having to reach it exactly, hence the tolerance of
    // half a unit.
    EXPECT_NEAR(overall->x, 560 + 30, 0.5);
    EXPECT_NEAR(daily->x, 370, 0.5);
    EXPECT_DOUBLE_EQ(overall->alpha, 0.6);
    EXPECT_DOUBLE_EQ(daily->alpha, 1);

    RecordsRoom::show();
    RecordsRoom& next = shownRoom();
    // This answer has one block only, so the overall page has no entries to switch to.
    answer(entries({"a"}));
    next.showOweral();
    EXPECT_NE(MStage::currentFader, nullptr) << "no overall table: the scene closes";
}

TEST_F(RecordsRoomTest, AnErrorAnswerLeavesNoLinesAndALateAnswerIsShownWhenTheSceneComesBack) {
    RecordsRoom::show();
    RecordsRoom& room = shownRoom();
    EXPECT_FALSE(room.noRecords->visible);
    answer("error");
    EXPECT_TRUE(room.layer->childrens.empty());
    // The value -1 means that no page is on display, here after an error and further down while an
    // answer waits.
    EXPECT_EQ(RecordsRoom::pageShown(), -1);
    EXPECT_TRUE(room.noRecords->visible) << "the player is told";
    EXPECT_TRUE(room.waiter->isPlaying) << "the waiter leaves";

    RecordsRoom::show();
    RecordsRoom& again = shownRoom();
    // Another scene now covers the room, so shown() is null although the room object lives on. The
    // address check below proves that the same room comes back.
    showScene("trophyRoom");
    EXPECT_EQ(RecordsRoom::shown(), nullptr);
    answer(entries({"a", "b"}));
    EXPECT_EQ(RecordsRoom::pageShown(), -1) << "kept for later";
    MStage::closeCurrentScene();
    EXPECT_EQ(&shownRoom(), &again);
    EXPECT_EQ(RecordsRoom::pageShown(), 0);
    EXPECT_EQ(lines(again).size(), 2u);
}

TEST_F(RecordsRoomTest, TheScoreDialogueTakesTypingIntoTheNameAndSubmitsTheScore) {
    Settings::writePermanent("playerName", Value("Kim"));
    RecordsRoom::showScores(1234, "$1,234", "board", "second");
    auto* dialogue = dynamic_cast<SubmitDialogue*>(MStage::currentScene->childrens.back());
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->scoreTxt->getText(), "$1,234");
    EXPECT_EQ(dialogue->nameTxt->getText(), "Kim");

    struct Case {
        std::vector<int32_t> keys;
        std::string name;
    };
    // The cases build on each other, each starting from the name the one before left. The first
    // sends four backspaces for the three letters of Kim, so one hits an empty name. In the third,
    // codes 37 and 46 empty AC before a space and a 1 are typed.
    const Case cases[] = {
        {{8, 8, 8, 8}, ""},
        {{65, 66, 8, 67}, "AC"},
        {{37, 46, 32, 49}, " 1"},
        {{38, 39, 40, 16, 9}, " 1"},  // arrows, Shift and Tab type nothing
        {{97, 105}, " 119"},                // keypad digits
    };
    for (const Case& c : cases) {
        for (int32_t code : c.keys) key(code);
        EXPECT_EQ(dialogue->nameTxt->getText(), c.name);
    }
    for (int i = 0; i < 20; ++i) key(90);
    // The four characters " 119" leave room for 12 of the 20 letters typed.
    EXPECT_EQ(SubmitDialogue::playerName, " 119ZZZZZZZZZZZZ") << "cut to 16 characters";
    EXPECT_EQ(permanent("playerName").toText(), "Kim") << "the typed name is not saved";

    host.services.supported = true;
    ticks(1);
    key(13);
    // Only the sign-in is asked for at this point; the score is sent once it completes.
    EXPECT_EQ(host.services.signIns, 1) << "Enter submits: the score waits for the sign-in";
    host.services.completeSignIn();
    EXPECT_EQ(host.services.scores, (std::vector<std::pair<std::string, int32_t>>{{"board", 1234}}));

    dialogue->remove();
    // A dialogue that still listened would add an A to the name.
    key(65);
    EXPECT_EQ(SubmitDialogue::playerName, "Ann") << "a removed dialogue no longer listens";
}

}  // namespace

TEST_F(RecordsRoomTest, BytesOfAnAnswerThatAreNotUtf8ArriveAsReplacementCharacters) {
    // The saved id is the replacement character itself, EF BF BD. The second entry's id arrives as
    // the lone byte FF, turns into the same character and so counts as the player's own.
    Settings::writePermanent("myRecords_0", Value("\xEF\xBF\xBD"));
    RecordsRoom::show();
    RecordsRoom& room = shownRoom();
    answer("9" + RS + "Pi\xF1" "ata\xC3" + RS + "500" + RS + "\xFF" + RS + "Bob" + RS + "400");
    const auto shown = lines(room);
    ASSERT_EQ(shown.size(), 2u);
    // F1 and the cut-off C3 each become one replacement character, and the letters between them
    // stay.
    EXPECT_EQ(text(shown[0], "nm"), "Pi\xEF\xBF\xBD" "ata\xEF\xBF\xBD");
    EXPECT_NE(part(shown[1], "you"), nullptr) << "the id compares as its valid form";
}
