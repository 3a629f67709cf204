/*
 * Checks when FrameDeadline declares each frame due, given the moments at which frames end. Times
 * are plain numbers in milliseconds, so nothing here waits on a real clock.
 */
#include "platform/sdl/FrameDeadline.h"

#include <gtest/gtest.h>

#include <vector>

using platform::FrameDeadline;

namespace {

constexpr double FRAME = 1000.0 / 60;

// The due times for frames that end at the given moments, the first one starting the schedule.
std::vector<double> dueTimes(const std::vector<double>& ends) {
    // One object serves the whole list, because each due time builds on the schedule left by the
    // calls before.
    FrameDeadline deadline(FRAME);
    std::vector<double> due;
    for (double end : ends) due.push_back(deadline.next(end));
    return due;
}

}  // namespace

TEST(PlatformFrameDeadlineTest, FramesAreDueOnAStepGridThatLateWakeUpsDoNotShift) {
    struct Case {
        const char* what;
        std::vector<double> ends;
        std::vector<double> due;
    };
    // A frame lasts about 16.7 ms. In the third case the second frame ends at 37.3, already past
    // its due time of 33.3, yet the grid holds. In the last it ends at 100, far behind, so the
    // grid restarts there.
    const Case cases[] = {
        {"frames that end early wait for the grid", {0, 3, FRAME + 2, 2 * FRAME + 5},
         {FRAME, 2 * FRAME, 3 * FRAME, 4 * FRAME}},
        {"a frame woken late keeps the next one on the grid", {0, FRAME + 0.9, 2 * FRAME + 0.2},
         {FRAME, 2 * FRAME, 3 * FRAME}},
        {"a frame that ran over its successor's time lets it start at once, still on the grid",
         {0, 2 * FRAME + 4, 3 * FRAME + 1}, {FRAME, 2 * FRAME, 3 * FRAME}},
        {"a frame a whole interval behind starts the schedule over instead of a burst",
         {0, 100, 100.5, 100 + FRAME + 0.3}, {FRAME, 100, 100 + FRAME, 100 + 2 * FRAME}},
    };
    for (const Case& c : cases) {
        const std::vector<double> due = dueTimes(c.ends);
        ASSERT_EQ(due.size(), c.due.size()) << c.what;
        for (size_t i = 0; i < due.size(); ++i) EXPECT_NEAR(due[i], c.due[i], 1e-9) << c.what << ", frame " << i;
    }
}

TEST(PlatformFrameDeadlineTest, ALongRunStaysOnTheGridWithoutDrift) {
    FrameDeadline deadline(FRAME);
    double due = deadline.next(0);
    // If lateness added up, it would reach about 1800 ms here.
    for (int frame = 2; frame <= 36000; ++frame) due = deadline.next(due + 0.05);
    EXPECT_NEAR(due, 36000 * FRAME, 1e-6) << "ten minutes of frames, each woken 50 microseconds late";
}
