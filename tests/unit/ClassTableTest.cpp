#include <gtest/gtest.h>

#include "TestData.h"

#include <pugixml.hpp>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/Lib.h"
#include "engine/MDisplayObject.h"
#include "engine/system/ClassInfo.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/ReflectionField.h"
#include "gameObjects/GameClasses.h"
#include "platform/EmbeddedData.h"

using engine::Lib;
using engine::MDisplayObject;
using engine::system::ClassInfo;
using engine::system::ClassRegistry;
using engine::system::ReflectionField;

namespace {

struct ClassRow {
    int id;
    const char* name;
};

// The class IDs the scene and object data use.
constexpr ClassRow kClasses[] = {
    {1, "engine.MScene"},
    {2, "engine.MSprite"},
    {3, "engine.MDisplayObjectContainer"},
    {4, "engine.MTextField"},
    {5, "engine.MSlice9"},
    {6, "engine.MButton"},
    {7, "engine.MFillSprite"},
    {8, "engine.MMovieClip"},
    {9, "engine.achievements.TrophyRoom"},
    {10, "engine.achievements.AchievementButton"},
    {11, "engine.achievements.MScrollLayer"},
    {12, "engine.achievements.DescriptionPane"},
    {13, "engine.achievements.MSelectionHighlighter"},
    {14, "engine.MReference"},
    {15, "engine.FlyText"},
    {16, "engine.triggers.TriggerRemove"},
    {17, "engine.MTileGrid"},
    {18, "engine.triggers.TriggerIfMobile"},
    {19, "engine.MJoystick"},
    {20, "engine.achievements.RecordsRoom"},
    {21, "engine.achievements.SubmitDialogue"},
    {22, "engine.tween.HideTween"},
    {23, "engine.tween.TryasTween"},
    {100, "gameObjects.LevelBar"},
    {101, "gameObjects.Bubble"},
    {102, "gameObjects.Generator"},
    {103, "gameObjects.scenes.MainMenu"},
    {104, "gameObjects.scenes.GameplayScene"},
    {105, "gameObjects.scenes.WinRoom"},
    {106, "Star"},
    {107, "gameObjects.Pinata"},
    {108, "gameObjects.PinataBlock"},
    {109, "gameObjects.BeamTaker"},
    {110, "gameObjects.Beamer"},
    {111, "gameObjects.Hand"},
    {112, "gameObjects.Joint"},
    {113, "gameObjects.Weapon"},
    {114, "gameObjects.CrackItem"},
    {115, "gameObjects.Candy"},
    {116, "gameObjects.GoldCounter"},
    {117, "gameObjects.scenes.Shop"},
    {118, "gameObjects.ShopItem"},
    {119, "gameObjects.Particle"},
    {120, "gameObjects.ShopShadow"},
    {121, "gameObjects.Bag"},
    {122, "gameObjects.SkillBar"},
    {123, "gameObjects.Cloud"},
    {124, "gameObjects.Dancer"},
    {125, "gameObjects.FaderIn"},
    {126, "gameObjects.BeamPic"},
    {127, "gameObjects.ComboBar"},
    {128, "gameObjects.Spawner"},
    {129, "gameObjects.Bullet"},
    {130, "gameObjects.Vomiter"},
    {131, "gameObjects.BagHeawy"},
    {132, "gameObjects.MusicMeterLamp"},
    {133, "gameObjects.OnBeamSpawner"},
    {134, "gameObjects.Worm"},
    {135, "gameObjects.Inhiriter"},
    {136, "gameObjects.ItemShowAnimation"},
    {137, "gameObjects.HandAnimator"},
    {138, "gameObjects.Spinner"},
    {139, "gameObjects.VipLetter"},
    {140, "gameObjects.Bee"},
};

bool inTable(int id) {
    for (const ClassRow& row : kClasses)
        if (row.id == id) return true;
    return false;
}

class ClassTableTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::loadClassRegistry(); }

    static const ClassInfo& cls(const char* name) {
        const ClassInfo* c = ClassRegistry::find(name);
        if (!c) throw std::runtime_error(std::string("not registered: ") + name);
        return *c;
    }
};

TEST_F(ClassTableTest, EveryClassIdNamesACreatableDisplayClass) {
    const ClassInfo& display = cls("engine.MDisplayObject");
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Lib::classNameForId(row.id), row.name);
        ClassInfo* c = ClassRegistry::find(row.name);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isA(display)) << "base chain does not reach engine.MDisplayObject";
        ASSERT_TRUE(c->canCreate());
        engine::system::Reflected* object = c->create();
        EXPECT_NE(dynamic_cast<MDisplayObject*>(object), nullptr);
        c->release(object);
    }
}

TEST_F(ClassTableTest, RegisteringAgainIsHarmless) {
    EXPECT_NO_THROW(engine::registerEngineClasses());
    EXPECT_NO_THROW(gameObjects::registerGameClasses());
}

TEST_F(ClassTableTest, ClassesDeriveFromTheKindsTheLibraryAndGameTreatApart) {
    struct Relation {
        const char* derived;
        const char* base;
        bool is;
    };
    const Relation relations[] = {
        {"engine.MButton", "engine.MSprite", true},
        {"engine.MJoystick", "engine.MButton", true},
        {"engine.achievements.AchievementButton", "engine.MButton", true},
        {"engine.achievements.TrophyRoom", "engine.MScene", true},
        {"engine.achievements.RecordsRoom", "engine.MScene", true},
        {"gameObjects.scenes.MainMenu", "engine.MScene", true},
        {"gameObjects.scenes.GameplayScene", "engine.MScene", true},
        {"gameObjects.scenes.WinRoom", "engine.MScene", true},
        {"gameObjects.scenes.Shop", "engine.MScene", true},
        {"engine.achievements.MSelectionHighlighter", "engine.MMovieClip", true},
        {"engine.achievements.SubmitDialogue", "engine.MMovieClip", true},
        {"gameObjects.OnBeamSpawner", "engine.MMovieClip", true},
        {"gameObjects.Vomiter", "engine.MMovieClip", true},
        {"gameObjects.BagHeawy", "gameObjects.ShopItem", true},
        {"gameObjects.Hand", "gameObjects.ShopItem", true},
        {"gameObjects.Weapon", "gameObjects.ShopItem", true},
        {"gameObjects.Pinata", "gameObjects.Joint", true},
        {"gameObjects.Worm", "gameObjects.PinataBlock", true},
        {"engine.MSprite", "engine.MDisplayObjectContainer", true},
        {"engine.MTileGrid", "engine.MDisplayObjectContainer", true},
        {"engine.MSlice9", "engine.MSprite", false},
        {"engine.MTextField", "engine.MDisplayObjectContainer", false},
        {"engine.MReference", "engine.MDisplayObjectContainer", false},
        {"engine.MScene", "engine.MSprite", false},
    };
    for (const Relation& r : relations) {
        SCOPED_TRACE(std::string(r.derived) + " / " + r.base);
        EXPECT_EQ(cls(r.derived).isA(cls(r.base)), r.is);
    }
    EXPECT_EQ(cls("engine.MButton").base(), &cls("engine.MSprite"));
}

TEST_F(ClassTableTest, FieldTypeTableHasOneRecordForEachClassIdAndNoOther) {
    const std::string xml = platform::embeddedDataFile("reflections.xml");
    Lib::reflectionsFromXML(xml);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::set<int> recordIds;
    for (pugi::xml_node record : doc.child("classes").children("class")) {
        const int id = record.attribute("id").as_int();
        SCOPED_TRACE(id);
        EXPECT_TRUE(inTable(id)) << "a record for an ID without class";
        EXPECT_TRUE(recordIds.insert(id).second) << "two records for one ID";
    }
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        const engine::system::ReflectionRecord* record = Lib::getReflectionByID(row.id);
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->fields.empty());
        for (const auto& [field, type] : record->fields)
            EXPECT_TRUE(type >= ReflectionField::SLIDER && type <= ReflectionField::REF) << field << " type " << type;
    }
}

}  // namespace
