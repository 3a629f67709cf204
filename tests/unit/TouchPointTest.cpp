/*
 * Checks how touches are recorded, linked to the button that owns them and recycled once they end.
 * A begin stores a record in a static list and links it both ways with its owner or, without one,
 * makes it the unowned touch. A move updates the position, and an end removes the record and
 * unlinks the button. The records and the key state are static, so both are reset before each
 * test.
 */
#include "engine/MButton.h"
#include "engine/system/Keys.h"
#include "engine/system/TouchPoint.h"

#include <gtest/gtest.h>

#include <vector>

using engine::MButton;
using engine::system::Keys;
using engine::system::TouchPoint;

namespace {

class TouchPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        TouchPoint::clear();
        Keys::resetAll();
    }

    // What the scene stage does for a touch's begin and end.
    static void begin(int32_t id, double x, double y, MButton* owner = nullptr) {
        Keys::onTouchBegin();
        TouchPoint::touchBegin(id, x, y, owner);
    }
    static void end(int32_t id) {
        Keys::onTouchEnd();
        TouchPoint::touchEnd(id);
    }
};

TEST_F(TouchPointTest, LiftingOneOfTwoTouchesKeepsTheOtherRecord) {
    begin(1, 10, 20);
    begin(2, 100, 200);
    TouchPoint::touchMove(2, 110, 210);
    TouchPoint* second = TouchPoint::getByID(2);

    // Touch 2 began last without an owner, so it is the unowned touch, and lifting touch 1 must
    // not clear that link.
    end(1);

    EXPECT_FALSE(Keys::is_click);
    EXPECT_EQ(TouchPoint::getByID(1), nullptr);
    ASSERT_EQ(TouchPoint::allPoints, std::vector<TouchPoint*>{second});
    EXPECT_EQ(second->startX, 100);
    EXPECT_EQ(second->startY, 200);
    EXPECT_EQ(second->X, 110);
    EXPECT_EQ(second->Y, 210);
    EXPECT_EQ(TouchPoint::unownedTouch, second);
}

TEST_F(TouchPointTest, OwnerRefersToItsTouchUntilItEnds) {
    MButton button;
    begin(5, 1, 2, &button);
    TouchPoint* touch = TouchPoint::getByID(5);

    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->owner, &button);
    EXPECT_EQ(button.ownedTouch, touch);
    EXPECT_EQ(TouchPoint::unownedTouch, nullptr);

    end(5);
    EXPECT_EQ(button.ownedTouch, nullptr);
}

TEST_F(TouchPointTest, ClearEmptiesRecordsAndOwnersLinks) {
    MButton button;
    begin(1, 0, 0, &button);
    begin(2, 5, 5);

    TouchPoint::clear();

    EXPECT_TRUE(TouchPoint::allPoints.empty());
    EXPECT_EQ(button.ownedTouch, nullptr);
    EXPECT_EQ(TouchPoint::unownedTouch, nullptr);
}

TEST_F(TouchPointTest, BeginWithARecordedIdReplacesTheRecord) {
    MButton button;
    begin(3, 1, 1, &button);

    // Beginning again with a live id replaces its record: the button loses its link and, with no
    // owner given this time, the new record becomes the unowned touch.
    begin(3, 50, 60);

    ASSERT_EQ(TouchPoint::allPoints.size(), 1u);
    TouchPoint* touch = TouchPoint::allPoints.front();
    EXPECT_EQ(touch->startX, 50);
    EXPECT_EQ(touch->startY, 60);
    EXPECT_EQ(touch->owner, nullptr);
    EXPECT_EQ(button.ownedTouch, nullptr);
    EXPECT_EQ(TouchPoint::unownedTouch, touch);
}

TEST_F(TouchPointTest, MoveOrEndOfAnUnknownIdIsIgnored) {
    begin(1, 3, 4);

    TouchPoint::touchMove(9, 100, 100);
    TouchPoint::touchEnd(9);

    ASSERT_EQ(TouchPoint::allPoints.size(), 1u);
    EXPECT_EQ(TouchPoint::allPoints.front()->X, 3);
    EXPECT_EQ(TouchPoint::allPoints.front()->Y, 4);
}

TEST_F(TouchPointTest, EndedRecordIsRecycledForTheNextTouch) {
    begin(1, 0, 0);
    TouchPoint* first = TouchPoint::getByID(1);
    end(1);

    begin(2, 7, 8);

    // The same object now carries id 2, so a pointer kept past a touch's end can come to describe
    // another touch.
    EXPECT_EQ(TouchPoint::getByID(2), first);
    EXPECT_EQ(first->ID, 2);
}

}  // namespace
