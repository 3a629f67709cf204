/*
 * Checks how a shop item writes its description and stats into a panel's text fields. SetUp builds
 * a one-picture font, a few texts and a panel of five fields with a background; a test then makes
 * an item by class name, sets its stats, calls describe and reads the fields from the bottom up.
 * Since just two letters have a width, expected texts and line widths stay easy to follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "TestData.h"
#include "engine/Context.h"
#include "engine/Lib.h"
#include "engine/MEngine.h"
#include "engine/MTextField.h"
#include "engine/reest/Reests.h"
#include "engine/system/MLocale.h"
#include "engine/system/MT.h"
#include "engine/system/text/MFont.h"
#include "gameObjects/Bag.h"
#include "gameObjects/ShopItem.h"
#include "platform/headless/RecordingDevice.h"

using engine::Lib;
using engine::MTextField;
using gameObjects::ShopItem;

namespace {

constexpr uint8_t OPAQUE[4] = {255, 255, 255, 255};

// One font whose "A" and "B" have width; other characters lay out as nothing.
const char* FONTS =
    "<fonts><font id=\"0\" texture=\"1\">"
    "<c id=\"65\" l=\"0.2\" r=\"0.3\" t=\"0\" b=\"0.125\"/>"
    "<c id=\"66\" l=\"0.3\" r=\"0.35\" t=\"0\" b=\"0.125\"/>"
    "</font></fonts>";

const char* TEXTS =
    "#L_A_N_G#: default\n#power\nA\n#accuracy\nAB\n#pain\nB\n#volume\nBB\n#stick_desc\nAAA\nB\n#";

class ShopItemTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    engine::MEngine engine{host};
    platform::RecordingDevice gpu{820, 480};
    engine::MDisplayObjectContainer* panel = nullptr;

    void SetUp() override {
        testing_support::loadClassTables();
        platform::StaticPictureSource::Picture picture{{0, 0, 64, 64}, {}, {}};
        picture.frames.push_back(platform::StaticPictureSource::solidFrame(64, 64, 0, 0, OPAQUE));
        // The font refers to texture 1, and the item with id 1 refers to this picture by name, so
        // the picture, its item and the font have to be registered in this order.
        host.pictureSource.set("Pic_font", picture);
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_font\" id=\"1\"/></item>");
        engine::reest::Reests::greest.initTextureRectangleData();
        engine::Context::init(gpu);
        engine::system::MT::initAll();
        engine::system::text::MFont::fromXML(FONTS);
        MTextField::resetFonts();
        engine::system::MLocale::init(host, TEXTS);

        panel = dynamic_cast<engine::MDisplayObjectContainer*>(Lib::loadObject("engine.MDisplayObjectContainer"));
        // The fields stand at y 100, 130, 160, 190 and 220. They are added from the top down and
        // before the background, so index 4 is the bottom field and fromBottom can simply walk the
        // children in reverse.
        for (int i = 0; i < 5; ++i) {
            auto* field = dynamic_cast<MTextField*>(Lib::loadObject("engine.MTextField"));
            field->name = "txt";
            field->x = 600;
            field->y = 100 + 30 * i;
            field->scaleX = 48;
            field->scaleY = 24;
            panel->addChild(field);
        }
        auto* bg = dynamic_cast<engine::MSprite*>(Lib::loadObject("engine.MSprite"));
        bg->name = "textbg";
        bg->visible = false;
        panel->addChild(bg);
    }

    // The fields' texts from the bottom one up; hidden fields read as "-".
    std::vector<std::string> fromBottom() {
        std::vector<std::string> texts;
        for (auto it = panel->childrens.rbegin(); it != panel->childrens.rend(); ++it)
            if (auto* f = dynamic_cast<MTextField*>(*it)) texts.push_back(f->visible ? f->getText() : "-");
        return texts;
    }
    template <class T = ShopItem>
    T* item(const std::string& cls, const std::string& name) {
        auto* i = dynamic_cast<T*>(Lib::loadObject(cls));
        // The name is set after loading, so the code in constructor() has not seen it; a test that
        // needs the lower-cased name calls constructor() itself.
        i->name = name;
        return i;
    }
};

TEST_F(ShopItemTest, OneStatTakesOnlyTheLastField) {
    ShopItem* glove = item("gameObjects.Hand", "glove");
    glove->accuracy = 3;
    glove->describe(panel);
    EXPECT_EQ(fromBottom(), (std::vector<std::string>{"AB  3", "-", "-", "-", "-"}));
    auto* bg = dynamic_cast<engine::MSprite*>(panel->getChildrenByName("textbg"));
    EXPECT_TRUE(bg->visible);
    const double width = static_cast<int>(dynamic_cast<MTextField*>(panel->childrens[4])->fieldWidth);
    EXPECT_DOUBLE_EQ(panel->childrens[4]->x, 600 - width) << "moved left by the widest line";
    EXPECT_DOUBLE_EQ(bg->scaleX, (width + 32) / 64);
}

TEST_F(ShopItemTest, TheDescriptionEndsAtTheBottomWithABlankBeforeTheStats) {
    ShopItem* stick = item("gameObjects.Weapon", "Stick");
    EXPECT_EQ(stick->name, "Stick") << "named after construction";
    stick->constructor();
    EXPECT_EQ(stick->name, "stick") << "the item's name is lower-cased";
    stick->power = 6;
    stick->pain = -1200;
    stick->describe(panel);
    // The text under stick_desc has two lines, which take the two bottom fields; a blank follows,
    // then pain and, on top, power. That is 2 + 1 + 2 = 5 lines, so no field is left to hide.
    EXPECT_EQ(fromBottom(), (std::vector<std::string>{"B", "AAA", "", "B  -1,200", "A  6"}));
}

TEST_F(ShopItemTest, ABagLeadsWithItsVolume) {
    auto* bag = item<gameObjects::Bag>("gameObjects.Bag", "basket");
    bag->volume = 2500;
    bag->describe(panel);
    EXPECT_EQ(fromBottom(), (std::vector<std::string>{"BB  2,500", "-", "-", "-", "-"}));
}

}  // namespace
