// The weapons the shop sells, as the committed data holds them: every family in three levels that cost more and
// strike harder, each with its own picture, its hitting points or muzzle, its sounds, texts and effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "TestData.h"
#include "engine/Lib.h"
#include "engine/reest/Reest.h"
#include "engine/system/MLocale.h"
#include "gameObjects/Beamer.h"
#include "gameObjects/Bullet.h"
#include "gameObjects/Shooter.h"
#include "gameObjects/Weapon.h"
#include "platform/EmbeddedData.h"

namespace {

using engine::Lib;
using gameObjects::Beamer;
using gameObjects::Bullet;
using gameObjects::Shooter;
using gameObjects::Weapon;

class WeaponCatalogueTest : public ::testing::Test {
protected:
    engine::reest::Reest pictures;
    engine::reest::Reest sounds;
    std::unordered_map<std::string, std::string> texts;

    void SetUp() override {
        testing_support::loadClassTables();
        Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));
        pictures.resolver = {};
        pictures.fromXML(platform::embeddedDataFile("greest.xml"));
        sounds.resolver = {};
        sounds.fromXML(platform::embeddedDataFile("sounds.xml"));
        for (auto& block : engine::system::MLocale::parse(platform::embeddedDataFile("texts.txt")))
            if (block.key == "default") texts = block.texts;
    }

    static std::string levelName(const std::string& root, int level) {
        return level > 1 ? root + std::to_string(level) : root;
    }
    // The shop's list: library names of the tab without a level digit at the end.
    static std::vector<std::string> families() {
        std::vector<std::string> roots;
        for (const std::string& name : Lib::getObjectsList("weapon_"))
            if (!std::isdigit(static_cast<unsigned char>(name.back()))) roots.push_back(name);
        return roots;
    }
};

TEST_F(WeaponCatalogueTest, EveryFamilyHasThreeLevelsThatCostMoreAndStrikeHarder) {
    const std::vector<std::string> roots = families();
    EXPECT_GE(roots.size(), 8u);
    std::set<int> rootPrices;
    std::set<int> animations;
    for (const std::string& root : roots) {
        int lastPrice = 0, lastPower = 0;
        for (int level = 1; level <= 3; ++level) {
            const std::string name = levelName(root, level);
            SCOPED_TRACE(name);
            ASSERT_TRUE(Lib::hasObject(name));
            auto* w = dynamic_cast<Weapon*>(Lib::loadObject(name));
            ASSERT_NE(w, nullptr);
            EXPECT_GT(w->price, lastPrice);
            EXPECT_GE(w->power, lastPower);
            if (level == 1) {
                EXPECT_TRUE(rootPrices.insert(w->price).second) << "two families at one price";
            }
            lastPrice = w->price;
            lastPower = w->power;

            EXPECT_NE(pictures.getItemByID(w->animation), nullptr) << "picture " << w->animation;
            EXPECT_TRUE(animations.insert(w->animation).second) << "a picture of its own";
            EXPECT_TRUE(texts.count(name)) << "the shop's title";
            // The shop describes a level by its library name, whatever the case of the object's own name.
            std::string lower = name;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (lower != name) {
                EXPECT_FALSE(texts.count(lower + "_desc")) << "a description the shop never finds";
            }
            EXPECT_TRUE(Lib::hasObject(w->beam)) << "hit effect " << w->beam;
            for (int id = w->sndFirst; id < w->sndFirst + std::max(1, w->sndRand); ++id)
                EXPECT_NE(sounds.getItemByID(id), nullptr) << "sound " << id;
            EXPECT_FALSE(w->findChildren<Beamer>().empty()) << "hitting points";
            if (w->onBeam.find("onBeamComboBar") != std::string::npos) {
                EXPECT_TRUE(Lib::hasObject("combo_" + name)) << "the nail combo's object";
            }
            Lib::disposeObjectAndChildrens(w);
        }
    }
}

// A muzzle's object is a bullet that carries a hitting point facing its flight, with an effect that exists.
TEST_F(WeaponCatalogueTest, EveryMuzzleFiresABulletWithAHittingPoint) {
    int muzzles = 0;
    for (const std::string& root : families())
        for (int level = 1; level <= 3; ++level) {
            auto* w = dynamic_cast<Weapon*>(Lib::loadObject(levelName(root, level)));
            ASSERT_NE(w, nullptr);
            for (Shooter* s : w->findChildren<Shooter>()) {
                SCOPED_TRACE(w->name + " fires " + s->object);
                ++muzzles;
                EXPECT_GT(s->reload, 0);
                EXPECT_GT(s->speed, Beamer::MIN_MOVE) << "a slower bullet never hits";
                EXPECT_NE(sounds.getItemByID(s->shotSound), nullptr);
                auto* bullet = dynamic_cast<Bullet*>(Lib::loadObject(s->object));
                ASSERT_NE(bullet, nullptr);
                const std::vector<Beamer*> points = bullet->findChildren<Beamer>();
                ASSERT_EQ(points.size(), 1u);
                EXPECT_EQ(points[0]->r, 0) << "faces the flight";
                EXPECT_TRUE(Lib::hasObject(points[0]->beamPic));
                Lib::disposeObjectAndChildrens(bullet);
            }
            Lib::disposeObjectAndChildrens(w);
        }
    EXPECT_GE(muzzles, 6) << "the guns and the rocket launchers";
}

}  // namespace
