/*
 * Builds a small game from XML held in the source and gives tests a gameplay scene they can drive
 * step by step. SetUp clears the static state of the engine and the game, fills the library from
 * the two XML texts and opens the settings in a temporary folder. showGame then puts level1 on the
 * stage, and tick moves it forward without a running main loop. Because the state is static, tests
 * in one process share it and depend on SetUp for a fresh start. A test has to call showGame
 * before it uses the pinata, the glove or the layers.
 */
#pragma once
// A tiny game in a test library: a three-piece pinata with a two-joint arm, a glove, a weapon with one
// hitting point, a bag, candy and the scene level1, shown on a stage without a fader.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempFolder.h"
#include "TestData.h"
#include "TrophyRoomData.h"
#include "engine/Lib.h"
#include "engine/MStage.h"
#include "engine/system/Settings.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "platform/JsonFileStorage.h"

namespace testing_support {

// Class IDs: 2 sprite, 3 container, 4 text field, 15 fly text, 104 gameplay scene, 106 star, 107 pinata,
// 108 piece, 109 hit circle, 110 hitting point, 111 glove, 113 weapon, 114 crack, 115 candy, 121 bag,
// 128 spawner, 139 title letter.
inline const char* const kGameObjects = R"(<objects>
  <node ueuaaie="pinata_1" classID="107" name="pinata_1" y="150" scale="1" alpha="1" visible="true" HP="100"
        color1_R="255" color1_G="0" color1_B="0" color2_R="0" color2_G="255" color2_B="0">
    <node classID="108" name="body" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5" color="1">
      <node classID="109" scale="2" alpha="1" visible="true"/>
      <node classID="114" name="crack" scale="1" alpha="1" visible="true" sound="5"/>
      <node classID="114" name="crack" scale="1" alpha="1" visible="true" sound="5"/>
      <node classID="114" name="crack" scale="1" alpha="1" visible="true" sound="5"/>
      <node classID="114" name="crack" scale="1" alpha="1" visible="true" sound="5"/>
      <node classID="108" name="arm" x="120" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5">
        <node classID="109" scale="0.5" alpha="1" visible="true"/>
        <node classID="108" name="hand" x="40" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5">
          <node classID="109" scale="0.3" alpha="1" visible="true"/>
        </node>
      </node>
      <node classID="108" name="head" y="-90" scale="1" alpha="1" visible="true" rLimit_up="0.5" rLimit_down="0.5">
        <node classID="109" scale="0.8" alpha="1" visible="true"/>
      </node>
    </node>
  </node>
  <node ueuaaie="ropeUp" classID="2" name="ropeUp" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="ropeDown" classID="2" name="ropeDown" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="shadow" classID="2" name="shadow" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="beam_star" classID="2" name="beam_star" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="beam_slice" classID="2" name="beam_slice" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="sliced_piece" classID="2" name="sliced_piece" scale="1" alpha="1" visible="true">
    <node classID="3" scale="1" alpha="1" visible="true">
      <node classID="128" name="spawner" scale="1" alpha="1" visible="true" object="crumb" isPlaying="false"/>
    </node>
  </node>
  <node ueuaaie="candy_1" classID="115" name="candy_1" scale="1" alpha="1" visible="true" value="1"/>
  <node ueuaaie="candy_2" classID="115" name="candy_2" scale="1" alpha="1" visible="true" value="2"/>
  <node ueuaaie="candy_9" classID="115" name="candy_9" scale="1" alpha="1" visible="true" value="9"/>
  <node ueuaaie="star" classID="106" name="star" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="vipLetter" classID="139" name="vipLetter" y="-40" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" space="-0.08"/>
  <node ueuaaie="flyText" classID="15" name="flyText" scale="1" alpha="1" visible="true" scaleX="40" scaleY="20"/>
  <node ueuaaie="def_glowe" classID="111" name="def_glowe" scale="1" alpha="1" visible="true">
    <node classID="3" name="weaponC" scale="1" alpha="1" visible="true"/>
  </node>
  <node ueuaaie="def_weapon" classID="113" name="def_weapon" scale="1" alpha="1" visible="true" sndFirst="6" sndRand="3">
    <node classID="110" name="tip" scale="1" alpha="1" visible="true"/>
  </node>
  <node ueuaaie="def_weapon2" classID="113" name="def_weapon2" scale="1" alpha="1" visible="true" sndFirst="6"/>
  <node ueuaaie="def_weapon3" classID="113" name="def_weapon3" scale="1" alpha="1" visible="true" sndFirst="6"/>
  <node ueuaaie="def_bag" classID="121" name="def_bag" scale="1" alpha="1" visible="true" volume="100"
        bagRect="-60d-40d120d40" rect="-80d-60d160d60"/>
  <node ueuaaie="bagFullPic" classID="2" name="bagFullPic" y="400" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="spasmPic" classID="2" name="spasmPic" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="poisonPic" classID="2" name="poisonPic" scale="1" alpha="1" visible="true"/>
  <node ueuaaie="notify" classID="8" name="notify" scale="1" alpha="1" visible="true">
    <node classID="6" name="btn" scale="1" alpha="1" visible="true"/>
  </node>
</objects>)";

// The root element stays open until the closing tag added at the end, so kTrophyRoomScene has to
// consist of bare nodes without a root of its own. The tests move the pinata by setting the x of
// pinataLayer, and they look in handLayer for coins, candy and sparkles.
inline const std::string kGameScenes = std::string(R"(<scenes>
  <node ueuaaie="level1" classID="104" name="level1" scale="1" alpha="1" visible="true" isStatic="true">
    <node classID="3" name="backLayer" scale="1" alpha="1" visible="true"/>
    <node classID="3" name="pinataLayer" scale="1" alpha="1" visible="true"/>
    <node classID="3" name="handLayer" scale="1" alpha="1" visible="true"/>
    <node classID="2" name="leftHand" y="520" scale="1" alpha="1" visible="false"/>
  </node>
)") + kTrophyRoomScene + "</scenes>";

// GoogleTest makes a new fixture object for each test, so the folder and the storage are new each
// time, while the static state has to be reset by hand. A derived fixture with its own SetUp must
// call this one first, since showGame needs the library and the settings in place.
class GameplayFixture : public ::testing::Test {
protected:
    using GameplayScene = gameObjects::scenes::GameplayScene;

    // The order matters: the old stage, scenes and game state go first, then the library is
    // emptied and refilled, then the settings are opened. GameplayScene::load comes last because
    // it takes the game's values from those settings.
    void SetUp() override {
        loadClassTables();
        engine::MStage::reset();
        engine::Lib::clearStaticScenes();
        gameObjects::resetAllState();
        engine::Lib::clear();
        engine::Lib::fromXML(kGameScenes, kGameObjects);
        storage = std::make_unique<platform::JsonFileStorage>(folder.path().string(), [](const std::string&) {});
        engine::system::Settings::init("tk-1", *storage);
        // The game's state is static; an earlier test in the same process leaves its level and gold behind.
        GameplayScene::load();
    }
    // Runs before the fixture's members are destroyed, so the stage is reset while the storage and
    // its folder still exist.
    void TearDown() override { engine::MStage::reset(); }

    // The scene shown as the stage shows it, with its globals computed.
    GameplayScene* showGame() {
        // Stands in for the stage's own way of showing a scene. The scene becomes current before
        // its show handlers run. Global coordinates are computed once so that onShow can rely on
        // them, and again so that whatever onShow moves or adds has valid ones before the test
        // reads them.
        auto* scene = dynamic_cast<GameplayScene*>(engine::Lib::loadScene("level1"));
        engine::MStage::currentScene = scene;
        scene->onShowRecursive();
        scene->recalcGlobalsRecursive();
        scene->onShow();
        scene->recalcGlobalsRecursive();
        return scene;
    }
    // Calls the scene's update directly, so one call with n = 1 is exactly one tick and the tests
    // can count delays to the tick.
    void tick(GameplayScene* scene, int n = 1) {
        for (int i = 0; i < n; ++i) scene->updateInner();
    }

    // Members are destroyed in reverse order, so with the folder declared first the storage goes
    // before the directory it works in. Swapping the two would leave the storage alive after its
    // folder object is gone.
    TempFolder folder{"pp-gameplay"};
    std::unique_ptr<platform::JsonFileStorage> storage;
};

}  // namespace testing_support
