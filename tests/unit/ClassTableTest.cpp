/*
 * Holds three sources against one another: the ID table kClassIds, the classes in ClassRegistry
 * and the field records in reflections.xml. The fixture loads the registry before each test, and
 * the tests then walk the table or a list of class pairs. A class or record that is added, renamed
 * or moved in one source without the others shows up here, with its name or ID in the trace.
 */
#include <gtest/gtest.h>

#include "ClassIdTable.h"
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


// Serves the check from record to table; the check from table to record goes through
// Lib::getReflectionByID instead.
bool inTable(int id) {
    for (const testing_support::ClassRow& row : testing_support::kClassIds)
        if (row.id == id) return true;
    return false;
}

class ClassTableTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::loadClassRegistry(); }

    // Throws with the name when a class is missing, so the test fails with a readable reason
    // instead of dereferencing null. The reference is to the registry's own entry, not to a copy.
    static const ClassInfo& cls(const char* name) {
        const ClassInfo* c = ClassRegistry::find(name);
        if (!c) throw std::runtime_error(std::string("not registered: ") + name);
        return *c;
    }
};

// Follows each row from ID to name, from name to class, and from class to a live object. The
// ASSERT checks guard the pointer and the creation used after them, so the first class that is
// missing or cannot be created ends the loop; the EXPECT checks let it go on.
TEST_F(ClassTableTest, EveryClassIdNamesACreatableDisplayClass) {
    const ClassInfo& display = cls("engine.MDisplayObject");
    for (const testing_support::ClassRow& row : testing_support::kClassIds) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Lib::classNameForId(row.id), row.name);
        ClassInfo* c = ClassRegistry::find(row.name);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isA(display)) << "base chain does not reach engine.MDisplayObject";
        ASSERT_TRUE(c->canCreate());
        engine::system::Reflected* object = c->create();
        // The base chain is what registration claims; the cast checks that the object really made
        // is a display object.
        EXPECT_NE(dynamic_cast<MDisplayObject*>(object), nullptr);
        // The object goes back through the ClassInfo that created it.
        c->release(object);
    }
}

// SetUp has loaded the registry by now, and it does so again for each test, so repeated
// registration must not throw.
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
    // isA follows the whole base chain, so a pair need not be direct parent and child. The false
    // rows matter as much as the true ones: they fail if, for example, MSlice9 is moved under
    // MSprite.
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
    // base gives the direct parent alone, and comparing addresses also shows that both ways lead
    // to the same registry entry.
    EXPECT_EQ(cls("engine.MButton").base(), &cls("engine.MSprite"));
}

// The match is checked both ways: a record must have an ID from the table and be the only one with
// it, and a row of the table must have a record with at least one field.
TEST_F(ClassTableTest, FieldTypeTableHasOneRecordForEachClassIdAndNoOther) {
    const std::string xml = platform::embeddedDataFile("reflections.xml");
    Lib::reflectionsFromXML(xml);

    pugi::xml_document doc;
    // The text that Lib has loaded is parsed again here, because a lookup by ID cannot show two
    // records for one ID.
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::set<int> recordIds;
    for (pugi::xml_node record : doc.child("classes").children("class")) {
        // pugixml gives 0 for a missing or unreadable id attribute, so such a record is tested as
        // ID 0.
        const int id = record.attribute("id").as_int();
        SCOPED_TRACE(id);
        EXPECT_TRUE(inTable(id)) << "a record for an ID without class";
        EXPECT_TRUE(recordIds.insert(id).second) << "two records for one ID";
    }
    for (const testing_support::ClassRow& row : testing_support::kClassIds) {
        SCOPED_TRACE(row.name);
        const engine::system::ReflectionRecord* record = Lib::getReflectionByID(row.id);
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->fields.empty());
        // The range check relies on SLIDER and REF being the lowest and highest field types; a
        // type added outside them would fail here.
        for (const auto& [field, type] : record->fields)
            EXPECT_TRUE(type >= ReflectionField::SLIDER && type <= ReflectionField::REF) << field << " type " << type;
    }
}

}  // namespace
