/*
 * Checks the yes/no question dialog and how its message is spread over text fields, using the
 * engine's real scene and class data. MStage::showQuestion() builds the dialog and leaves its
 * parts in static members of SureQuesion, which the tests read and click. Clicks come through the
 * back key or executeOnClick(), and the results show as counted callbacks and
 * MStage::modalHidding. Class tables, library and stage are static too, so they are prepared
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestData.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/SureQuesion.h"
#include "platform/EmbeddedData.h"

using namespace engine;
using engine::system::ClassRegistry;
using engine::system::SureQuesion;

namespace {

class QuestionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::loadClassTables();
        MStage::reset();
        Lib::clear();
        Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));
    }
    void TearDown() override { MStage::reset(); }

    // Hands the key straight to the stage's input handler, so the effects can be checked as soon
    // as this returns.
    static void pressBack() {
        platform::InputEvent back{platform::InputEvent::Type::KeyDown};
        back.key = platform::keycode::Escape;
        MStage::onInput(back);
    }
    template <class T>
    static T* make(const std::string& name) {
        // The object comes from the registry entry for T itself, which is what makes the downcast
        // valid.
        auto* o = static_cast<T*>(ClassRegistry::get<T>()->create());
        o->name = name;
        return o;
    }
};

TEST_F(QuestionTest, WithoutNoLabelOneCentredButtonAndBackClicksTheHiddenNoButton) {
    int yes = 0;
    MStage::showQuestion("Sure?", "Really", "Fine", [&] { ++yes; });
    ASSERT_NE(MStage::modalDialog, nullptr);
    ASSERT_NE(SureQuesion::okBtn, nullptr) << "found at the end of the container chain";
    ASSERT_NE(SureQuesion::noBtn, nullptr);
    MButton* ok = SureQuesion::okBtn;
    MButton* no = SureQuesion::noBtn;
    EXPECT_EQ(SureQuesion::title->getText(), "Sure?");
    EXPECT_EQ(ok->label->getText(), "Fine");
    EXPECT_FALSE(no->visible);
    EXPECT_FALSE(no->enabled);
    EXPECT_DOUBLE_EQ(ok->x, 0) << "midway between the yes button and the no button";

    // The hidden button's own call path is the only trace of its click.
    no->onClick = "engine.MStage\x1ehideQuestion";
    pressBack();
    EXPECT_EQ(yes, 0);
    // The hiding comes from the call path set above, so the back key reached a button that is
    // neither visible nor enabled.
    EXPECT_TRUE(MStage::modalHidding);
}

TEST_F(QuestionTest, BackRunsTheNoActionAndHidesTheQuestion) {
    int yes = 0, no = 0;
    MStage::showQuestion("Sure?", "Really", "Fine", [&] { ++yes; }, "Nope", [&] { ++no; });
    EXPECT_TRUE(SureQuesion::noBtn->visible);
    EXPECT_EQ(SureQuesion::noBtn->label->getText(), "Nope");
    pressBack();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(MStage::modalHidding);
}

TEST_F(QuestionTest, SecondYesDuringTheFadeDoesNothing) {
    int yes = 0;
    MStage::showQuestion("Sure?", "Really", "Fine", [&] { ++yes; }, "Nope");
    MButton* ok = SureQuesion::okBtn;
    // Puts the button into its pressed look, so that the return to a scale of 1 below is a real
    // change.
    ok->scale = MButton::PRESSED_SCALE;
    ok->executeOnClick();
    ASSERT_EQ(yes, 1);
    ASSERT_TRUE(MStage::modalHidding);
    EXPECT_FALSE(ok->enabled);
    EXPECT_FALSE(SureQuesion::noBtn->enabled);
    EXPECT_DOUBLE_EQ(ok->scale, 1) << "idle look while fading";

    ok->executeOnClick();
    EXPECT_EQ(yes, 1);
}

struct LinesCase {
    int fields;
    std::string message;
    std::vector<std::string> expected;
};

TEST_F(QuestionTest, MessageLinesAreCentredInTheLineFields) {
    // The first line goes after half of the spare fields, rounded down. Two lines in 5 fields
    // leave 3 spare, so one field stays empty above, while two lines in 3 fields start at the top.
    // Both \r and \n break lines, and lines beyond the last field are dropped.
    const LinesCase cases[] = {
        {5, "one\ntwo", {"", "one", "two", "", ""}},
        {3, "one", {"", "one", ""}},
        {3, "one\ntwo", {"one", "two", ""}},
        // The empty last line counts when centring.
        {4, "one\n", {"", "one", "", ""}},
        {2, "one\rtwo\nthree", {"one", "two"}},
    };
    for (const LinesCase& c : cases) {
        auto* panel = make<MDisplayObjectContainer>("panel");
        std::vector<MTextField*> fields;
        for (int i = 1; i <= c.fields; ++i) {
            fields.push_back(make<MTextField>("txt" + std::to_string(i)));
            // The old text shows that fields without a line are emptied and not just skipped.
            fields.back()->setText("old");
            panel->addChild(fields.back());
        }
        // A gap ends the numbering.
        auto* stray = make<MTextField>("txt" + std::to_string(c.fields + 2));
        stray->setText("old");
        panel->addChild(stray);

        SureQuesion::initTextLines(panel, c.message);
        for (int i = 0; i < c.fields; ++i)
            EXPECT_EQ(fields[i]->getText(), c.expected[i]) << c.fields << " fields, \"" << c.message << "\", txt" << i + 1;
        // With 3 fields this one is txt5. Since txt4 is missing, the search ends before reaching
        // it and its text stays.
        EXPECT_EQ(stray->getText(), "old");
    }
}

}  // namespace
