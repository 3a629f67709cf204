// engine::resetAllState() gives the next test, game or engine run what a fresh process has.

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "engine/EngineClasses.h"
#include "engine/MEngine.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/Keys.h"
#include "engine/system/MLocale.h"

namespace {

using engine::system::ClassRegistry;
using engine::system::MLocale;

// Puts several kinds of class-wide state out of their defaults, resets once, then checks each of
// them. The ClassInfo pointer is taken before the reset and read after it, so the reset has to
// empty the pool and still keep the class record alive.
TEST(StateResetTest, OneTimeStartUpRunsAgainAndEveryValueIsBackToItsDefault) {
    testing_support::FakeHost host;
    engine::registerEngineClasses();
    MLocale::init(host, "#L_A_N_G#: default\n#HELLO\nHello\n#\n");
    engine::system::Keys::is_space = true;
    engine::MEngine::slowMotion();
    engine::MStage::showStack.push_back(nullptr);
    engine::system::ClassInfo* sprites = ClassRegistry::get<engine::MSprite>();
    // Creating and releasing at once leaves one object waiting in the pool, the count that has to
    // be 0 after the reset.
    sprites->release(sprites->create());
    ASSERT_EQ(sprites->pooled(), 1u);

    engine::resetAllState();

    EXPECT_NO_THROW(MLocale::init(host, "#L_A_N_G#: default\n#HELLO\nHi\n#\n")) << "the guard is cleared";
    EXPECT_EQ(MLocale::g("HELLO"), "Hi");
    EXPECT_FALSE(engine::system::Keys::is_space);
    EXPECT_EQ(engine::MEngine::slowMotionLevel, 1);
    EXPECT_TRUE(engine::MStage::showStack.empty());
    EXPECT_EQ(sprites->pooled(), 0u) << "a disposed object of an earlier run is not handed out again";
}

}  // namespace
