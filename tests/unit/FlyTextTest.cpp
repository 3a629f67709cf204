/*
 * Follows a floating text from creation to removal. The fixture supplies a minimal flyText
 * template and makes an empty scene the stage's current one, which is where the new text gets
 * attached. The tests then call update by hand, one call per tick, and recognise the end by the
 * parent turning null.
 */
#include <gtest/gtest.h>

#include "TestData.h"
#include "engine/FlyText.h"
#include "engine/Lib.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"

using namespace engine;

namespace {

class FlyTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::loadClassTables();
        ObjectTemplate style;
        style.cls = system::ClassRegistry::get<FlyText>();
        style.fields = {{"scale", system::Value(1.0)}, {"visible", system::Value(true)}};
        Lib::setObjectTemplate("flyText", style);
        scene = Lib::loadScene("");
        MStage::currentScene = scene;
    }
    void TearDown() override { MStage::reset(); }

    MScene* scene = nullptr;
};

TEST_F(FlyTextTest, ThreeLettersFadeInOverFiveTicksHoldAndFadeOutOverTwenty) {
    FlyText* fly = FlyText::flyText("abc", 300, 200);
    ASSERT_NE(fly, nullptr);
    ASSERT_EQ(fly->parent, scene);
    EXPECT_EQ(fly->alpha, 0);

    int fadeStart = 0, removedAt = 0;
    double lastAlpha = 0;
    for (int tick = 1; tick <= 60 && !removedAt; ++tick) {
        fly->update();
        if (!fly->parent) {
            removedAt = tick;
            break;
        }
        EXPECT_DOUBLE_EQ(fly->y, 200 - tick) << "rises one unit per tick";
        EXPECT_EQ(fly->borderAlpha, fly->alpha);
        if (tick == 5) {
            EXPECT_GE(fly->alpha, 1 - 1e-12) << "full opacity after five ticks";
        }
        // The first drop in opacity marks step one of the fade, tick 18. Step twenty falls on 18 +
        // 19 = 37, so height and border are checked up to tick 36.
        if (!fadeStart && fly->alpha < lastAlpha) fadeStart = tick;
        lastAlpha = fly->alpha;
    }
    EXPECT_EQ(fadeStart, 18);
    EXPECT_EQ(removedAt, 18 + 19) << "the twentieth step of the fade removes it";
}

TEST_F(FlyTextTest, EmptyTextGoesAtOnceAndTheLeftEdgePushesTheCentreIn) {
    FlyText* empty = FlyText::flyText("", 300, 200);
    empty->update();
    EXPECT_EQ(empty->parent, nullptr);

    FlyText* edge = FlyText::flyText("abc", 0, 200);
    // Centred at 0, half the text would lie off the left edge; the centre moves in until the text
    // begins 5 units inside.
    EXPECT_DOUBLE_EQ(edge->x, edge->fieldWidth / 2 + 5);
}

}  // namespace
