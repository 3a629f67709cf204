#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameObjects/Inhiriter.h"
#include "gameObjects/Pinata.h"
#include "gameObjects/PinataBlock.h"
#include "gameObjects/Worm.h"

using namespace gameObjects;
using engine::Lib;

namespace {

// A worm as the library builds it: a holder, the worm, two following segments and the head picture.
const char* const kWorm = R"(<node ueuaaie="worm" classID="2" name="worm" scale="1" alpha="1" visible="true">
    <node classID="134" name="wormBody" scale="1" alpha="1" visible="true">
      <node classID="135" name="segment" x="2" scale="1" alpha="1" visible="true" multiplyX="0" multiplyY="0" multiplyR="0.6" delay="4">
        <node classID="135" name="segment" x="11" scale="1" alpha="1" visible="true" multiplyX="0" multiplyY="0" multiplyR="0.6" delay="4">
          <node classID="2" name="look" x="12" scale="1" alpha="1" visible="true"/>
        </node>
      </node>
    </node>
  </node>)";

class WormTest : public testing_support::GameplayFixture {
protected:
    void SetUp() override {
        testing_support::loadClassTables();
        engine::MStage::reset();
        engine::Lib::clearStaticScenes();
        engine::Lib::clear();
        std::string objects = testing_support::kGameObjects;
        objects.replace(objects.rfind("</objects>"), std::string::npos, std::string(kWorm) + "</objects>");
        engine::Lib::fromXML(testing_support::kGameScenes, objects);
        storage = std::make_unique<platform::JsonFileStorage>(folder.path().string(), [](const std::string&) {});
        engine::system::Settings::init("tk-1", *storage);
        GameplayScene::load();
    }
};

TEST_F(WormTest, AFollowerLagsByItsDelayAndCatchesUpOneExtraStepWhenTheDelayDrops) {
    auto* parent = dynamic_cast<engine::MDisplayObjectContainer*>(Lib::loadObject("engine.MDisplayObjectContainer"));
    auto* f = dynamic_cast<Inhiriter*>(Lib::loadObject("gameObjects.Inhiriter"));
    parent->addChild(f);
    f->x = 5;
    f->y = 7;
    f->multiplyY = 0;
    parent->y = 100;
    f->constructorInner();
    f->delay = 2;
    const struct {
        double parentX;
        double delay;
        double followerX;
    } steps[] = {{10, 2, 5}, {20, 2, 5}, {30, 2, 15}, {40, 1, 35}, {50, 1, 45}, {60, 0, 65}};
    for (const auto& s : steps) {
        parent->x = s.parentX;
        f->delay = s.delay;
        f->update();
        EXPECT_DOUBLE_EQ(f->x, s.followerX) << "parent at " << s.parentX << ", delay " << s.delay;
    }
    EXPECT_DOUBLE_EQ(f->y, 7) << "a multiplier of 0 keeps its own place";
}

TEST_F(WormTest, AWormSticksToTheOutlineShowsTheWeaponsLookAndBitesWithoutFrightening) {
    GameplayScene* scene = showGame();
    Pinata* p = game.pinata;
    ASSERT_NE(p, nullptr);
    game.currentWeaponLvl = 0;
    auto* holder = dynamic_cast<engine::MSprite*>(Lib::loadObject("worm"));
    holder->x = p->x_Global;
    holder->y = p->y_Global - 200;
    scene->addChild(holder);
    scene->recalcGlobalsRecursive();
    auto* worm = dynamic_cast<Worm*>(holder->getChildrenByName("wormBody"));
    ASSERT_NE(worm, nullptr);

    worm->update();
    auto* head = dynamic_cast<PinataBlock*>(p->getChildrenByNameRecursive("head"));
    EXPECT_EQ(holder->parent, head) << "the walk up from the body's centre leaves through the head";
    EXPECT_EQ(worm->pinata, p);
    auto* look = dynamic_cast<engine::MSprite*>(holder->getChildrenByNameRecursive("look"));
    EXPECT_EQ(look->frame, 0) << "the plain weapon shows the first look";

    Pinata::classState.noPhysTime = 0;
    const int fear = p->scaryTime;
    const int hp = p->curHP;
    game.time = 1024 + 49;
    worm->update();
    EXPECT_EQ(p->curHP, hp - 1);
    EXPECT_EQ(p->scaryTime, fear) << "a bite does not frighten";
    game.time = 256 + 49;
    worm->update();
    EXPECT_EQ(p->curHP, hp - 1) << "it bites once every 1024 ticks";

    p->damage(p->curHP, 0, 0, 0, 0);
    worm->update();
    EXPECT_EQ(worm->pinata, nullptr) << "with the pinata gone the worm falls";
}

}  // namespace
