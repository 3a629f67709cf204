/*
 * Builds a small shop from XML text held in string constants and gives tests a fixture that shows
 * and clicks it. The markup is assembled in stages: shopModal wraps the panel parts and feeds the
 * object list, and a trophy scene from another header is joined into the scene list. The fixture's
 * set-up clears the static stage, game and library state, then loads both lists, the texts and a
 * settings store in a temporary folder. A test calls showShop first and then openItem or click;
 * item clicks reach the shop through the stage's current scene.
 */
#pragma once
// A tiny shop in a test library: the shop scene with its tabs, the item button, both item panels, the
// question dialog, coins, stars, skill bars and a handful of items, shown on a stage with a fake host.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeHost.h"
#include "TempFolder.h"
#include "TestData.h"
#include "TrophyRoomData.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/system/MLocale.h"
#include "engine/system/Settings.h"
#include "gameObjects/scenes/GameplayScene.h"
#include "gameObjects/scenes/Shop.h"
#include "platform/JsonFileStorage.h"

namespace testing_support {

// The item panel's parts; the single panel has the same ones.
inline const char* const kShopModalParts = R"(
		<node classID="4" name="title" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
		<node classID="8" name="currentPicContainer" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="false">
			<node classID="3" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
			<node classID="2" name="textbg" x="0" y="0" scale="1" alpha="1" visible="false" scaleX="1" scaleY="1"/>
			<node classID="4" name="txt" x="100" y="20" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="0" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			<node classID="4" name="txt" x="100" y="40" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="0" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
		</node>
		<node classID="8" name="upgradedPicContainer" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="false">
			<node classID="3" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
			<node classID="2" name="textbg" x="0" y="0" scale="1" alpha="1" visible="false" scaleX="1" scaleY="1"/>
			<node classID="4" name="txt" x="100" y="20" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="0" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			<node classID="4" name="txt" x="100" y="40" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="0" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
		</node>
		<node classID="4" name="price" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
		<node classID="4" name="noEnought" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1" translatableID="NOENOUGHTM"/>
		<node classID="6" name="buyBtn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" onClick="gameObjects.scenes.Shop&#30;buyClicked">
			<node classID="4" name="label" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1" translatableID="BUY"/>
		</node>
		<node classID="6" name="equipBtn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" onClick="gameObjects.scenes.Shop&#30;equip">
			<node classID="4" name="label" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1" translatableID="EQUIP"/>
		</node>
		<node classID="6" name="noBtn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" onClick="gameObjects.scenes.Shop&#30;hideModal"/>
	</node>
)";

// Opens a panel node that kShopModalParts closes with its last tag, so neither piece is well
// formed alone, and a part added to the panel has to go before that tag. The two calls in
// kShopObjects give shopItemModal and shopItemModalSingle the same children, so a change to the
// parts reaches both.
inline std::string shopModal(const std::string& name) {
    // kShopModalParts points to a literal and is set before any run-time initialization, so this
    // can be called while kShopObjects is being built at program start. The name goes in twice and
    // is not escaped, so it must not contain quotes or markup characters.
    return "\t<node ueuaaie=\"" + name + "\" classID=\"3\" name=\"" + name +
           "\" x=\"0\" y=\"0\" scale=\"1\" alpha=\"1\" visible=\"true\" scaleX=\"1\" scaleY=\"1\">" + kShopModalParts;
}

// Weapons by root price: axe 30, bat 50 (levels 2 and 3 at 120 and 260), tall 70 (680 high); two premium
// weapons, ruby (2, with a second level) and gold (5); a bag at 500 and a glove at 80 with a part that only the game
// shows.
inline const std::string kShopObjects = std::string(R"(<objects>
	<node ueuaaie="defaultFader" classID="8" name="defaultFader" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="true" tl="alpha{0{0{engine.MStage&#30;faderShoot}1}1000}2{engine.MStage&#30;faderEnd}0}1001}2"/>
	<node ueuaaie="shopItemBtn" classID="6" name="shopItemBtn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" onClick="engine.MStage&#30;currentScene&#30;itemClicked">
		<node classID="8" name="icon" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="false"/>
	</node>
)") + shopModal("shopItemModal") + shopModal("shopItemModalSingle") +
                                        R"(
	<node ueuaaie="shopItemInHand" classID="2" name="shopItemInHand" x="0" y="0" scale="1" alpha="1" visible="false" scaleX="1" scaleY="1"/>
	<node ueuaaie="coin" classID="119" name="coin" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
	<node ueuaaie="star" classID="106" name="star" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
	<node ueuaaie="skill_bar" classID="122" name="skill_bar" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1">
		<node classID="2" name="shadow" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		<node classID="4" name="label" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
	</node>
	<node ueuaaie="skill_btn" classID="6" name="skill_btn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" rect="-20d-20d40d40" onClick="gameObjects.SkillBar&#30;skillBtnClicked">
		<node classID="2" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		<node classID="4" name="label" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
	</node>
	<node ueuaaie="skill_icon_power" classID="3" name="skill_icon_power" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1">
		<node classID="2" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
	</node>
	<node ueuaaie="sureQuestion" classID="3" name="sureQuestion" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1">
		<node classID="3" name="container" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1">
			<node classID="4" name="title" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			<node classID="4" name="txt1" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			<node classID="4" name="txt2" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			<node classID="4" name="txt3" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			<node classID="4" name="txt4" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			<node classID="6" name="okBtn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0">
				<node classID="4" name="label" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			</node>
			<node classID="6" name="noBtn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0">
				<node classID="4" name="label" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
			</node>
		</node>
	</node>
	<node ueuaaie="weapon_axe" classID="113" name="weapon_axe" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="30" premiumPrice="0" rect="-5d-70d21d100"/>
	<node ueuaaie="weapon_bat" classID="113" name="weapon_bat" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="50" premiumPrice="0" rect="-20d-80d40d160"/>
	<node ueuaaie="weapon_bat2" classID="113" name="weapon_bat2" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="120" premiumPrice="0" rect="-20d-90d40d180"/>
	<node ueuaaie="weapon_bat3" classID="113" name="weapon_bat3" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="260" premiumPrice="0" rect="-25d-100d50d200"/>
	<node ueuaaie="weapon_tall" classID="113" name="weapon_tall" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="70" premiumPrice="0" rect="-10d-340d20d680"/>
	<node ueuaaie="weapon_gold" classID="113" name="weapon_gold" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="999" premiumPrice="5" rect="-10d-10d20d20"/>
	<node ueuaaie="weapon_ruby" classID="113" name="weapon_ruby" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="999" premiumPrice="2" rect="-10d-10d20d20"/>
	<node ueuaaie="weapon_ruby2" classID="113" name="weapon_ruby2" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="999" premiumPrice="3" rect="-10d-10d20d20"/>
	<node ueuaaie="bag_big" classID="121" name="bag_big" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="500" volume="900" rect="-50d-50d100d100" bagRect="-40d-40d80d40"/>
	<node ueuaaie="glowe_mitt" classID="111" name="glowe_mitt" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" animation="0" price="80" rect="-40d-40d80d80">
		<node classID="3" name="deleteInShop" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		<node classID="3" name="weaponC" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
	</node>
	<node ueuaaie="notify" classID="8" name="notify" scale="1" alpha="1" visible="true">
		<node classID="6" name="btn" scale="1" alpha="1" visible="true"/>
	</node>
</objects>)";

// The tab buttons are named weapon, bag, glowe and skills, and the item names in kShopObjects
// begin with one of the first three. Rectangles are x, y, width and height joined by d: the tab at
// 100, 50 with -40d-30d80d70 covers 60 to 140 across and 20 to 90 down. The next one, at 200,
// begins at 160, so the two do not overlap. The closing tag is added after kTrophyRoomScene, which
// therefore has to bring complete nodes and no closing scenes tag of its own.
inline const std::string kShopScenes = std::string(R"(<scenes>
	<node ueuaaie="shop" classID="117" name="shop" scale="1" alpha="1" visible="true">
		<node classID="3" name="layersContainer" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		<node classID="11" name="skillsTab" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" visibleArea="0d0d820d480" fullArea="0d0d820d480"/>
		<node classID="6" name="weapon" x="100" y="50" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" rect="-40d-30d80d70" onClick="gameObjects.scenes.Shop&#30;onTabBtnClick">
			<node classID="2" name="alert" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		</node>
		<node classID="6" name="bag" x="200" y="50" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" rect="-40d-30d80d70" onClick="gameObjects.scenes.Shop&#30;onTabBtnClick">
			<node classID="2" name="alert" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		</node>
		<node classID="6" name="glowe" x="300" y="50" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" rect="-40d-30d80d70" onClick="gameObjects.scenes.Shop&#30;onTabBtnClick">
			<node classID="2" name="alert" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		</node>
		<node classID="6" name="skills" x="400" y="50" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0" rect="-40d-30d80d70" onClick="gameObjects.scenes.Shop&#30;onTabBtnClick">
			<node classID="2" name="alert" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		</node>
		<node classID="13" name="shopBtnHighlight" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="true">
			<node classID="2" name="lt" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
			<node classID="2" name="rt" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
			<node classID="2" name="lb" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
			<node classID="2" name="rb" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1"/>
		</node>
		<node classID="13" name="itemHighlight" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="true"/>
		<node classID="8" name="mouth" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="false"/>
		<node classID="116" name="goldCounter" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1"/>
		<node classID="4" name="hint" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="48" scaleY="24" align="1" font="1" space="-0.08" colR="1" colG="1" colB="1" borderR="0.17" borderG="0.11" borderB="0.23" borderAlpha="1" translatableID="SHOP_HINT"/>
	</node>
	<node ueuaaie="mainMenu" classID="103" name="mainMenu" scale="1" alpha="1" visible="true">
		<node classID="8" name="playBtnClip" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="true">
			<node classID="8" name="press" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" isPlaying="true" tl="x{0{0{}0}0}0{}10}10}2"/>
		</node>
		<node classID="2" name="fader" x="0" y="0" scale="1" alpha="1" visible="false" scaleX="1" scaleY="1"/>
		<node classID="6" name="exitBtn" x="0" y="0" scale="1" alpha="1" visible="true" scaleX="1" scaleY="1" enabled="true" clickSound="2" overSound="3" animation="0"/>
	</node>
	<node ueuaaie="winroom" classID="105" name="winroom" scale="1" alpha="1" visible="true"/>

)") + kTrophyRoomScene + "</scenes>";

// A key stands on a line after #, with its text on the next line, and a key keeps its punctuation,
// as price: does with its colon. EQUIP, NOENOUGHTM and SHOP_HINT are used as translatableID in the
// markup but have no entry here, nor has weapon_bat2, so a test that needs their wording has to
// add it first.
inline const char* const kShopTexts =
    "#L_A_N_G#: default\n#price:\nPrice: %\n#skill_afterdesc\nCosts %\n#BUY\nBUY\n#UPGRADE\nUPGRADE\n"
    "#OK\nOK\n#CANCEL\nCANCEL\n#power\nPower\n#power_desc\nHit harder\n#accuracy\nAccuracy\n"
    "#accuracy_desc\nAim better\n#weapon_bat\nBat\n#weapon_bat3\nGolden bat\n#\n";

// Adds nothing to MEngine but a type name of its own. The inherited constructors let the fixture
// build it from the host just as it would build the base.
class ShopEngine : public engine::MEngine {
public:
    using MEngine::MEngine;
};

// GoogleTest makes a new fixture object for each test, so the members start fresh. The stage, the
// library, the locale and the settings are reached through static calls and outlive that object,
// which is why SetUp has to clear or load them again each time.
class ShopFixture : public ::testing::Test {
protected:
    using GameplayScene = gameObjects::scenes::GameplayScene;
    using Shop = gameObjects::scenes::Shop;

    void SetUp() override {
        loadClassTables();
        engine::MStage::reset();
        gameObjects::resetAllState();
        // Emptied first, so that entries loaded by an earlier test in the same process cannot mix
        // with the ones below.
        engine::Lib::clear();
        // Scenes come first and objects second. Both arguments are strings, so swapping them would
        // still compile.
        engine::Lib::fromXML(kShopScenes, kShopObjects);
        // The texts are in place before showShop() loads the scene, so that labels with a
        // translatableID, such as BUY on the buy button, have an entry to be looked up in.
        engine::system::MLocale::init(host, kShopTexts);
        // The store is given the temporary folder, so a test works apart from a player's saved
        // data. The callback takes a message and ignores it, so what the store reports through it
        // does not show in the test output.
        storage = std::make_unique<platform::JsonFileStorage>(folder.path().string(), [](const std::string&) {});
        // Needs the store made just above, as the pointer is null until then. Calling it for each
        // test points the settings at this test's store, not at the one destroyed with the
        // previous fixture.
        engine::system::Settings::init("tk-1", *storage);
    }
    // GoogleTest calls this before the members are destroyed, so the stage is reset while the
    // host, the engine and the store still exist. Without it the static stage would keep pointing
    // at this test's scenes after the fixture has gone.
    void TearDown() override { engine::MStage::reset(); }

    // The shop built and shown as the stage shows it, over a scene it can close back to.
    Shop* showShop() {
        below = engine::Lib::loadScene("winroom");
        // Assigning a list of one replaces whatever was on the stack, so a repeated call starts
        // again from a single scene beneath the shop instead of piling up.
        engine::MStage::showStack = {below};
        auto* shop = dynamic_cast<Shop*>(engine::Lib::loadScene("shop"));
        // The onClick text of shopItemBtn goes through engine.MStage and currentScene to
        // itemClicked, so without this line a click on an item would not reach this shop. It comes
        // before the showing calls, so they already run with the shop as the current scene.
        engine::MStage::currentScene = shop;
        shop->onShowRecursive();
        shop->recalcGlobalsRecursive();
        shop->onShow();
        // A second pass, because onShow() may add or move nodes, and their global positions would
        // otherwise be out of date when a test uses them.
        shop->recalcGlobalsRecursive();
        return shop;
    }
    // The item button of a tab by root name.
    static engine::MButton* itemButton(const std::string& tab, const std::string& name) {
        // The shelf belongs to Shop's static classState and not to one shop object, so the tab
        // must already have been entered there. The result is null when the tab holds no child of
        // that name or the child is not a button. Ask for weapon_bat, not weapon_bat2, since a
        // higher level has no button name of its own here.
        return dynamic_cast<engine::MButton*>(Shop::classState.shelf.tabs.at(tab)->getChildrenByName(name));
    }
    // Clicks the button as the player does: its callback and call path run with it as the clicked button.
    static void click(engine::MButton* button) { button->executeOnClick(); }
    // Opens an item's panel: for weapon and weapon_bat it switches to the weapon tab and then
    // clicks the bat's button, whose callback is itemClicked. showShop() must have run before,
    // since the click goes to the current scene. The name has to be one the tab holds, because
    // click() calls straight into the button it is given.
    static void openItem(const std::string& tab, const std::string& name) {
        // The callback is called directly with the tab's name, so the tab button's own click
        // handling is not exercised. It comes first, so that itemButton() searches a tab that has
        // been opened.
        Shop::onTabBtnClick(tab);
        click(itemButton(tab, name));
    }

    // Member order matters here: the host is constructed before the engine that is built from it,
    // and destroyed after it.
    FakeHost host;
    ShopEngine engine{host};
    // Declared before storage and so destroyed after it: the store is gone by the time its folder
    // is cleaned up.
    TempFolder folder{"pp-shop"};
    std::unique_ptr<platform::JsonFileStorage> storage;
    // Null until showShop() has run, then the winroom scene beneath the shop, which a test can
    // compare with the current scene after closing. The fixture itself does not delete it.
    engine::MScene* below = nullptr;
};

}  // namespace testing_support
