// Every test starts from the class-wide state a fresh process has, so the whole binary also runs as one
// process, in any order.

#include <gtest/gtest.h>

#include "engine/EngineClasses.h"

namespace gameObjects {
// The game's own reset, when the game layer links one in.
[[gnu::weak]] void resetAllState();
}  // namespace gameObjects

namespace {

class StateResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::resetAllState();
        if (gameObjects::resetAllState) gameObjects::resetAllState();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateResetListener);
    return true;
}();

}  // namespace
