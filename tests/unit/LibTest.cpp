/*
 * Checks the library that turns XML into templates, templates into live object trees, and both
 * back into XML. Field-type records decide which attributes of a node are read and as what type;
 * loading then builds objects from the template and takes them from, or returns them to, pools
 * kept per class. The library and its records are static, so the fixture sets them up afresh
 * around each of its tests. A few small node and scene classes write their constructor and
 * destructor calls to static logs, which lets tests check the order of building and disposal after
 * the objects are gone.
 */
#include "engine/Lib.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestData.h"
#include "engine/EngineClasses.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MReference.h"
#include "engine/MScene.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/ReflectionField.h"
#include "platform/EmbeddedData.h"

using engine::Lib;
using engine::MDisplayObject;
using engine::MDisplayObjectContainer;
using engine::MReference;
using engine::MScene;
using engine::ObjectTemplate;
using engine::system::ClassBuilder;
using engine::system::ClassRegistry;
using engine::system::Rect;
using engine::system::ReflectionField;
using engine::system::Value;

namespace {

// Class 3 carries one field of every type code (and one unknown code) so reading and writing meet them all;
// class 200 stands for a class the registry file names but the code does not have.
const char* const kReflections = R"(<classes>
  <class id="1">
    <field name="name" type="3"/><field name="scale" type="1"/><field name="alpha" type="0"/>
    <field name="visible" type="4"/><field name="bgG" type="0"/><field name="isStatic" type="4"/>
    <field name="music_loop" type="5"/><field name="music_volume" type="0"/>
  </class>
  <class id="3">
    <field name="name" type="3"/><field name="x" type="1"/><field name="y" type="1"/>
    <field name="scale" type="1"/><field name="alpha" type="0"/><field name="visible" type="4"/>
    <field name="hitRect" type="2"/><field name="onTap" type="6"/><field name="caption" type="7"/>
    <field name="animation" type="5"/><field name="radius" type="8"/><field name="showAnimation" type="9"/>
    <field name="oddity" type="42"/>
  </class>
  <class id="200">
    <field name="name" type="3"/><field name="frame" type="1"/>
  </class>
  <class id="14">
    <field name="name" type="3"/><field name="x" type="1"/><field name="y" type="1"/><field name="r" type="1"/>
    <field name="scale" type="1"/><field name="libReference" type="9"/><field name="noContainer" type="4"/>
  </class>
</classes>)";

// The copies built into the binary, as the game reads them.
std::string readDataFile(const std::string& name) { return platform::embeddedDataFile(name); }

// Searches the name and value pairs in order and gives null for an absent field, which tests use
// to tell "not read" from "read as zero". The pointer leads into the template, so it is valid only
// while that template lives.
const Value* fieldOf(const ObjectTemplate& t, const std::string& name) {
    for (const auto& [n, v] : t.fields)
        if (n == name) return &v;
    return nullptr;
}

// Counts runs of the virtual constructor(), which is the library's own construction step and not
// the C++ constructor. The count is static, so a test must set it to zero first.
class CountingScene : public MScene {
public:
    static inline int constructions = 0;
    void constructor() override {
        MScene::constructor();
        ++constructions;
    }
};

class RecordingNode : public MDisplayObjectContainer {
public:
    // Static, so the names can still be read after the nodes themselves have gone back to the
    // pool.
    static inline std::vector<std::string> destroyed;
    void destructor() override { destroyed.push_back(name); }
};

// Logs constructors with the parent they see, and destructors.
class OrderNode : public MDisplayObjectContainer {
public:
    static inline std::vector<std::string> log;
    void constructor() override { log.push_back(name + " under " + (parent ? parent->name : "-")); }
    void destructor() override { log.push_back("~" + name); }
};

// A scene that records which children it can see while it is being constructed. It also has a
// described slot, h2, which the loader fills with the child of that name.
class OrderScene : public MScene {
public:
    OrderNode* h2 = nullptr;
    // A pooled scene may be used again, so the slot is emptied before construction; otherwise it
    // could still point at a child of its former life.
    void newPreConstruction() override {
        MScene::newPreConstruction();
        h2 = nullptr;
    }
    void constructor() override {
        MScene::constructor();
        std::string seen;
        // Joins the child names with commas, for example "first,h1,h2", so one log entry shows
        // both the children present and their order.
        for (MDisplayObject* c : childrens) seen += (seen.empty() ? "" : ",") + c->name;
        OrderNode::log.push_back("scene sees " + seen);
    }
    static void describe(ClassBuilder<OrderScene>& b) { b.slot("h2", &OrderScene::h2); }
};

// A constructor that moves the object, so a copy built from its template lands elsewhere.
class Drifter : public MDisplayObjectContainer {
public:
    void constructor() override { x += 100; }
};

// Builds a template in code with a name as its only field, so tests can nest trees without XML.
// The children are taken by value and moved in, which lets calls nest as arguments of one another.
ObjectTemplate named(engine::system::ClassInfo* cls, const std::string& name,
                     std::vector<ObjectTemplate> children = {}) {
    ObjectTemplate t;
    t.cls = cls;
    t.fields = {{"name", Value(name)}};
    t.children = std::move(children);
    return t;
}

class LibTest : public ::testing::Test {
protected:
    // clear() leaves the field-type records in place, as the tests that read their own output back
    // rely on. They are therefore read again here, which undoes a test that replaced them.
    void SetUp() override {
        testing_support::loadClassRegistry();
        Lib::clear();
        Lib::reflectionsFromXML(kReflections);
    }
    // A static scene is kept and handed out again by name. Several tests use the name "room", so a
    // scene left over here could be returned to the next one.
    void TearDown() override {
        Lib::clearStaticScenes();
        Lib::clear();
    }
};

}  // namespace

TEST(LibReflectionFieldTest, ParseValReadsEachCodeGroupAsTheTableSays) {
    struct Case {
        const char* text;
        int type;
        Value expected;
    };
    // A rectangle is four numbers separated by "d" in the order x, y, width, height; an exponent
    // is still part of a number, so "0.5d1e2d3d4" has y = 100. Empty text gives the zero value of
    // its type. A bool is true only for the exact text "true", so "True" and "1" are false. Type
    // codes outside the table, here 10 and -1, give an empty Value.
    const Case cases[] = {
        {"-32d-26d64d52", ReflectionField::RECTANGLE, Value(Rect{-32, -26, 64, 52})},
        {"-70d-26d140d52", ReflectionField::RECTANGLE, Value(Rect{-70, -26, 140, 52})},
        {"0.5d1e2d3d4", ReflectionField::RECTANGLE, Value(Rect{0.5, 100, 3, 4})},
        {"", ReflectionField::RECTANGLE, Value(Rect{})},
        {"2.5", ReflectionField::NUMERIC, Value(2.5)},
        {"-0.75", ReflectionField::SLIDER, Value(-0.75)},
        {"17", ReflectionField::COMBO, Value(17.0)},
        {"12", ReflectionField::RADIUS, Value(12.0)},
        {"", ReflectionField::NUMERIC, Value(0.0)},
        {"", ReflectionField::SLIDER, Value(0.0)},
        {"", ReflectionField::COMBO, Value(0.0)},
        {"", ReflectionField::RADIUS, Value(0.0)},
        {"true", ReflectionField::BOOL, Value(true)},
        {"True", ReflectionField::BOOL, Value(false)},
        {"1", ReflectionField::BOOL, Value(false)},
        {"", ReflectionField::BOOL, Value(false)},
        {" a b ", ReflectionField::STRING, Value(" a b ")},
        {"", ReflectionField::STRING, Value("")},
        {"this\x1e$panel\x1eshow", ReflectionField::CALL, Value("this\x1e$panel\x1eshow")},
        {"menu_play", ReflectionField::TRANSLATABLE, Value("menu_play")},
        {"defaultFader", ReflectionField::REF, Value("defaultFader")},
        {"5", 10, Value()},
        {"5", -1, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" as " + std::to_string(c.type));
        EXPECT_EQ(ReflectionField::parseVal(c.text, c.type), c.expected);
    }
}

TEST_F(LibTest, EveryRecordFieldGetsAValueSoMissingAttributesReadAsZero) {
    Lib::fromXML("<scenes/>", R"(<objects><node ueuaaie="bare" classID="3" name="bare" x="4"/></objects>)");

    const ObjectTemplate* t = Lib::getObjectTemplate("bare");
    ASSERT_NE(t, nullptr);
    // Twelve fields from a record of thirteen: "oddity" has the unknown type code 42 and gets no
    // entry at all, while known types without an attribute get their zero value.
    const std::map<std::string, Value> expected{
        {"name", Value("bare")},       {"x", Value(4.0)},          {"y", Value(0.0)},
        {"scale", Value(0.0)},         {"alpha", Value(0.0)},      {"visible", Value(false)},
        {"hitRect", Value(Rect{})},    {"onTap", Value("")},       {"caption", Value("")},
        {"animation", Value(0.0)},     {"radius", Value(0.0)},     {"showAnimation", Value("")},
    };
    const std::map<std::string, Value> read(t->fields.begin(), t->fields.end());
    EXPECT_EQ(read, expected);

    MDisplayObject* built = Lib::loadObject("bare");
    // The zeros reach the built object too. An entry that leaves out scale, alpha and visible
    // gives an object with scale 0 that is not visible, whatever the class would start with.
    EXPECT_EQ(built->scale, 0);
    EXPECT_FALSE(built->visible);
    EXPECT_EQ(built->alpha, 0);
    EXPECT_EQ(built->x, 4);
    Lib::disposeObjectAndChildrens(built);
}

TEST_F(LibTest, RawLineBreaksReadAsBlanksAndCharacterReferencesAsTheirCharacters) {
    // An XML parser turns a raw line break or tab inside an attribute into a blank, but keeps one
    // written as a character reference. Line breaks that matter, as in timelines and tile maps,
    // must therefore be written as references.
    Lib::fromXML("<scenes/>", "<objects>"
                              "<node ueuaaie=\"raw\" classID=\"3\" name=\"two\nlines\ttab\" "
                              "tl=\"x|0|1\r\ny|0|2\" tm=\"1,2\n3,4\"/>"
                              "<node ueuaaie=\"referenced\" classID=\"3\" name=\"HAND&#10;SPASM&#13;&#9;\" "
                              "tl=\"x|0|1&#13;&#10;y|0|2\" tm=\"1,2&#10;3,4\"/>"
                              "</objects>");

    const ObjectTemplate* raw = Lib::getObjectTemplate("raw");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(*fieldOf(*raw, "name"), Value("two lines tab"));
    // The raw carriage return and line feed together become one blank, since XML first reduces
    // them to a single line break.
    EXPECT_EQ(raw->timeline, "x|0|1 y|0|2");
    EXPECT_EQ(raw->tileMap, "1,2 3,4");

    const ObjectTemplate* referenced = Lib::getObjectTemplate("referenced");
    ASSERT_NE(referenced, nullptr);
    EXPECT_EQ(*fieldOf(*referenced, "name"), Value("HAND\nSPASM\r\t"));
    EXPECT_EQ(referenced->timeline, "x|0|1\r\ny|0|2");
    EXPECT_EQ(referenced->tileMap, "1,2\n3,4");
}

TEST_F(LibTest, CallPathSeparatorReadsFromItsSymbolAndFromTheOldReference) {
    // Both spellings must end up as character 30 in memory. XML 1.0 does not allow that character,
    // not even as a reference, so the visible symbol is the form that any parser accepts.
    Lib::fromXML("<scenes/>", R"(<objects>
        <node ueuaaie="symbol" classID="3" onTap="this␞$panel␞show" tl="x{0{0{this␞stop}0}0}0"/>
        <node ueuaaie="reference" classID="3" onTap="this&#30;$panel&#30;show" tl="x{0{0{this&#30;stop}0}0}0"/>
    </objects>)");
    for (const char* name : {"symbol", "reference"}) {
        SCOPED_TRACE(name);
        const ObjectTemplate* t = Lib::getObjectTemplate(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(*fieldOf(*t, "onTap"), Value("this\x1e$panel\x1eshow"));
        EXPECT_EQ(t->timeline, "x{0{0{this\x1estop}0}0}0");
        ASSERT_NE(t->tracks, nullptr);
        ASSERT_EQ(t->tracks->size(), 1u);
        // The parsed track must hold the converted separator as well, not only the timeline text
        // it comes from.
        EXPECT_EQ((*t->tracks)[0]->frames.at(0)->call, "this\x1estop");
    }
}

TEST_F(LibTest, ClassIdsWithoutRecordOrRegisteredClassBuildPlainContainers) {
    // Gives id 200 a class name with no class behind it. The id then has a name and a field record
    // but nothing that can be built.
    engine::reest::Reests::oreest.add("gameObjects.NotWritten", 200);
    Lib::fromXML("<scenes/>", R"(<objects>
        <node ueuaaie="unknownId" classID="999" x="5" frame="2"/>
        <node ueuaaie="unregistered" classID="200" x="5" frame="2"/>
    </objects>)");
    engine::system::ClassInfo* container = ClassRegistry::get<MDisplayObjectContainer>();

    // Id 999 has no record, so the node is read with the one of the plain container, class 3: that
    // record knows x but not frame.
    const ObjectTemplate* unknownId = Lib::getObjectTemplate("unknownId");
    ASSERT_NE(unknownId, nullptr);
    EXPECT_EQ(unknownId->cls, container);
    EXPECT_EQ(*fieldOf(*unknownId, "x"), Value(5.0));
    EXPECT_EQ(fieldOf(*unknownId, "frame"), nullptr);

    // Id 200 does have a record, and it is still used although the class falls back to the
    // container. It knows frame but not x, so the result is the reverse of the entry above.
    const ObjectTemplate* unregistered = Lib::getObjectTemplate("unregistered");
    ASSERT_NE(unregistered, nullptr);
    EXPECT_EQ(unregistered->cls, container);
    EXPECT_EQ(*fieldOf(*unregistered, "frame"), Value(2.0));
    EXPECT_EQ(fieldOf(*unregistered, "x"), nullptr);

    MDisplayObject* built = Lib::loadObject("unknownId");
    EXPECT_EQ(ClassRegistry::of(*built), container);
    EXPECT_EQ(built->x, 5);
    Lib::disposeObjectAndChildrens(built);
}

TEST_F(LibTest, RecordsAreFoundByIdClassNameAndObject) {
    ASSERT_NE(Lib::getReflectionByID(3), nullptr);
    EXPECT_EQ(Lib::getReflectionByID(3)->fields.at("hitRect"), ReflectionField::RECTANGLE);
    // The test table has no class 2. A missing record gives null, and so do the lookups by class
    // name below, both for a class without a record and for a name that is no class.
    EXPECT_EQ(Lib::getReflectionByID(2), nullptr);
    EXPECT_EQ(Lib::getReflectionByClassName("engine.MScene"), Lib::getReflectionByID(1));
    EXPECT_EQ(Lib::getReflectionByClassName("engine.MSprite"), nullptr);
    EXPECT_EQ(Lib::getReflectionByClassName("nowhere.Nothing"), nullptr);

    MScene* scene = Lib::loadScene("");
    EXPECT_EQ(Lib::getReflection(*scene), Lib::getReflectionByID(1));
    Lib::disposeObjectAndChildrens(scene);

    // A new read replaces the whole table instead of adding to it: id 3 is gone afterwards and
    // only id 2 is left.
    Lib::reflectionsFromXML(R"(<classes><class id="2"><field name="x" type="1"/></class></classes>)");
    EXPECT_EQ(Lib::getReflectionByID(3), nullptr);
    ASSERT_NE(Lib::getReflectionByID(2), nullptr);
    EXPECT_EQ(Lib::getReflectionByID(2)->fields.size(), 1u);
}

TEST_F(LibTest, TypedLoadGivesTheObjectOfTheClassAskedAndPoolsAnyOther) {
    engine::system::ClassInfo* boxes = ClassRegistry::get<MDisplayObjectContainer>();
    Lib::setObjectTemplate("box", named(boxes, "box", {named(boxes, "inside")}));
    const size_t pooled = boxes->pooled();

    MDisplayObjectContainer* box = Lib::load<MDisplayObjectContainer>("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "box");
    // The tree is built before its class is compared with the one asked for. The refused box must
    // then be disposed of together with its child, which accounts for the two extra objects in the
    // pool.
    EXPECT_EQ(Lib::load<MScene>("box"), nullptr);
    EXPECT_EQ(boxes->pooled(), pooled + 2) << "the box that is no scene went back with its child";
    // An unknown name throws, whereas an entry of the wrong class gives null, so callers can tell
    // the two apart.
    EXPECT_THROW(Lib::load<MDisplayObjectContainer>("missing"), std::runtime_error);
    Lib::disposeObjectAndChildrens(box);
}

TEST_F(LibTest, StaticSceneIsBuiltAndConstructedOnce) {
    ClassRegistry::add<CountingScene, MScene>("test.LibCountingScene");
    CountingScene::constructions = 0;
    ObjectTemplate t;
    t.cls = ClassRegistry::get<CountingScene>();
    // This field of the template makes the scene static: the second load returns the first object
    // and does not run its constructor again.
    t.fields = {{"isStatic", Value(true)}};
    Lib::setSceneTemplate("room", t);

    MScene* first = Lib::loadScene("room");
    MScene* second = Lib::loadScene("room");
    EXPECT_EQ(first, second);
    EXPECT_EQ(CountingScene::constructions, 1);
    // The template has no such field; the loader itself notes the entry name on the scene.
    EXPECT_EQ(first->nameInLib, "room");
}

TEST_F(LibTest, UnknownSceneNameGivesTheEmptySceneTemplate) {
    // Unlike an unknown object, an unknown scene does not throw. The caller gets an empty,
    // non-static scene, which it has to dispose of like any other.
    MScene* scene = Lib::loadScene("nowhere");
    EXPECT_EQ(ClassRegistry::of(*scene), ClassRegistry::get<MScene>());
    EXPECT_EQ(scene->name, "scene template");
    EXPECT_FALSE(scene->isStatic);
    EXPECT_FALSE(scene->isNoStackable);
    EXPECT_TRUE(scene->childrens.empty());
    Lib::disposeObjectAndChildrens(scene);
}

TEST_F(LibTest, LoadObjectTakesEntriesOrClassNamesAndFailsForAnythingElse) {
    // A name that is no library entry is tried as a class name next. Only when that fails too does
    // the load throw, as with "x" below.
    MDisplayObject* byClass = Lib::loadObject("engine.MDisplayObjectContainer");
    EXPECT_EQ(ClassRegistry::of(*byClass), ClassRegistry::get<MDisplayObjectContainer>());
    EXPECT_EQ(byClass->name, "");
    Lib::disposeObjectAndChildrens(byClass);

    try {
        Lib::loadObject("x");
        FAIL() << "no error for an unknown name";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Library no contain object: \"x\"");
    }
}

TEST_F(LibTest, DisposingAContainerDisposesItsChildrenLastFirstIntoThePool) {
    engine::system::ClassInfo* cls =
        &ClassRegistry::add<RecordingNode, MDisplayObjectContainer>("test.RecordingNode");
    // The tree is root with the children a and b, where a has the child a1.
    Lib::setObjectTemplate("tree", named(cls, "root", {named(cls, "a", {named(cls, "a1")}), named(cls, "b")}));
    MDisplayObject* root = Lib::loadObject("tree");
    auto* box = root->asContainer();
    ASSERT_EQ(box->childrens.size(), 2u);
    // Kept to look at after disposal. Disposed objects go to the pool and are not freed, so
    // reading this one and the box later is still valid.
    MDisplayObject* a = box->childrens[0];
    // Taken after the load, so the difference counts only what the disposal returns: four objects.
    const size_t pooledBefore = cls->pooled();
    RecordingNode::destroyed.clear();

    Lib::disposeObjectAndChildrens(root);

    // A parent is destroyed before its children, and these go from last to first, each with its
    // whole subtree: root, then b, then a, then a1.
    EXPECT_EQ(RecordingNode::destroyed, (std::vector<std::string>{"root", "b", "a", "a1"}));
    EXPECT_TRUE(box->childrens.empty());
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(cls->pooled(), pooledBefore + 4);
}

TEST_F(LibTest, EntriesAreListedByPrefixAndDeletedByName) {
    Lib::fromXML(R"(<scenes><node ueuaaie="menu" classID="1"/></scenes>)", R"(<objects>
        <node ueuaaie="bag_" classID="3"/><node ueuaaie="bag_1" classID="3"/><node ueuaaie="bag_big" classID="3"/>
        <node ueuaaie="bag" classID="3"/><node ueuaaie="bags" classID="3"/><node ueuaaie="xbag_1" classID="3"/>
    </objects>)");

    // The prefix itself counts as a match. "bag" is too short, "bags" lacks the underscore and
    // "xbag_1" has the prefix in the wrong place. An empty prefix matches all six entries.
    EXPECT_EQ(Lib::getObjectsList("bag_"), (std::vector<std::string>{"bag_", "bag_1", "bag_big"}));
    EXPECT_EQ(Lib::getObjectsList("").size(), 6u);

    Lib::deleteObject("bag_1");
    EXPECT_FALSE(Lib::hasObject("bag_1"));
    EXPECT_EQ(Lib::getObjectsList("bag_"), (std::vector<std::string>{"bag_", "bag_big"}));
    EXPECT_TRUE(Lib::hasScene("menu"));
    // Scenes and objects are separate sets of names, so a scene is not found among the objects.
    EXPECT_FALSE(Lib::hasObject("menu"));
    Lib::deleteScene("menu");
    EXPECT_FALSE(Lib::hasScene("menu"));
}

TEST_F(LibTest, OnlyTheFirstReadOfTheLibrariesCountsUntilCleared) {
    Lib::fromXML("<scenes/>", R"(<objects><node ueuaaie="first" classID="3"/></objects>)");
    // This second read is skipped without an error. To replace the data, clear() has to come
    // first.
    Lib::fromXML("<scenes/>", R"(<objects><node ueuaaie="second" classID="3"/></objects>)");
    EXPECT_TRUE(Lib::hasObject("first"));
    EXPECT_FALSE(Lib::hasObject("second"));

    Lib::clear();
    EXPECT_FALSE(Lib::hasObject("first"));
    Lib::fromXML("<scenes/>", R"(<objects><node ueuaaie="second" classID="3"/></objects>)");
    EXPECT_TRUE(Lib::hasObject("second"));
}

TEST_F(LibTest, WriterLeavesOutEmptyValuesAndKeepsAStableOrder) {
    Lib::fromXML(R"(<scenes><node ueuaaie="s" classID="1" scale="1" visible="true" isStatic="false"/></scenes>)",
                 R"(<objects>
        <node ueuaaie="zeta" classID="3"/>
        <node ueuaaie="alpha" classID="3" y="-2.5" x="0" hitRect="0d0d0d0" name="a&amp;&quot;b" visible="false">
            <node classID="3" hitRect="-1d0d2d0" tl="x|0&#10;y|1"/>
        </node>
    </objects>)");

    // Entries and attributes come out sorted by name, so alpha stands before zeta although it was
    // read after it. Zero values such as x="0", visible="false" and the all-zero rectangle are
    // left out, which loses nothing because missing attributes read back as zero. The line break
    // in tl is written as a reference, since a raw one would read back as a blank.
    EXPECT_EQ(Lib::toObjectsXML(),
              "<objects>\n"
              "\t<node ueuaaie=\"alpha\" classID=\"3\" name=\"a&amp;&quot;b\" y=\"-2.5\">\n"
              "\t\t<node classID=\"3\" hitRect=\"-1d0d2d0\" tl=\"x|0&#10;y|1\"/>\n"
              "\t</node>\n"
              "\t<node ueuaaie=\"zeta\" classID=\"3\"/>\n"
              "</objects>\n");
    EXPECT_EQ(Lib::toScenesXML(),
              "<scenes>\n"
              "\t<node ueuaaie=\"s\" classID=\"1\" scale=\"1\" visible=\"true\"/>\n"
              "</scenes>\n");
}

TEST_F(LibTest, WrittenLibrariesReadBackAsTheSameTemplates) {
    // The values are chosen to strain the writer: nested nodes, escaped characters, a tab, line
    // breaks, a very small negative number and, among the objects, a very large one.
    Lib::fromXML(R"(<scenes>
        <node ueuaaie="room" classID="1" name="room" scale="1" alpha="0.25" visible="true" bgG="1" music_loop="16">
            <node classID="3" name="panel" x="12.125" y="-3e-7" scale="2" hitRect="-70d-26d140d52">
                <node classID="3" name="deep &lt;one&gt;&#9;" onTap="this&#30;close" caption="HAND&#10;SPASM" radius="9"/>
            </node>
        </node>
    </scenes>)",
                 R"(<objects>
        <node ueuaaie="clip" classID="3" animation="7" showAnimation="other" tl="x{0{0{this␞stop}0}0}0|&#10;y{0{0{}0}0}0"/>
        <node ueuaaie="grid" classID="3" tm="1,2&#10;3,4"/>
        <node ueuaaie="other" classID="3" x="1e21" visible="false"/>
    </objects>)");
    const std::vector<std::string> sceneNames{"room"};
    const std::vector<std::string> objectNames{"clip", "grid", "other"};
    std::map<std::string, ObjectTemplate> before;
    // Copies the templates instead of keeping the pointers, because clear() below removes the
    // entries they point to.
    for (const auto& n : sceneNames) before["scene " + n] = *Lib::getSceneTemplate(n);
    for (const auto& n : objectNames) before["object " + n] = *Lib::getObjectTemplate(n);

    const std::string scenes = Lib::toScenesXML();
    const std::string objects = Lib::toObjectsXML();
    // The attributes stand in the order of their names, and the separator read from the old
    // reference is written as the symbol.
    EXPECT_NE(scenes.find("caption=\"HAND&#10;SPASM\" name=\"deep &lt;one&gt;&#9;\" onTap=\"this␞close\""),
              std::string::npos)
        << scenes;
    EXPECT_NE(objects.find("tl=\"x{0{0{this␞stop}0}0}0|&#10;y"), std::string::npos) << objects;
    Lib::clear();
    Lib::fromXML(scenes, objects);

    for (const auto& n : sceneNames) {
        ASSERT_NE(Lib::getSceneTemplate(n), nullptr) << n;
        EXPECT_EQ(*Lib::getSceneTemplate(n), before["scene " + n]) << n;
    }
    for (const auto& n : objectNames) {
        ASSERT_NE(Lib::getObjectTemplate(n), nullptr) << n;
        EXPECT_EQ(*Lib::getObjectTemplate(n), before["object " + n]) << n;
    }
    // Catches entries that writing and reading might have added, which the comparison by name
    // above would miss.
    EXPECT_EQ(Lib::getObjectsList("").size(), objectNames.size());
}

TEST_F(LibTest, MalformedXmlFailsWithTheParserDescriptionAndOffset) {
    struct Case {
        const char* scenes;
        const char* objects;
        const char* reflections;
        const char* message;
    };
    // Offsets count from zero. In the first case the two opening tags take 8 + 18 = 26 characters,
    // and 28 is the name after the "</" that does not match. In the second, 24 is the start of the
    // attribute value that is never closed. In the third, 30 is the last character, where the
    // outer element is still open.
    const Case cases[] = {
        {"<scenes><node classID=\"1\"></scenes>", "<objects/>", nullptr,
         "scene library: Start-end tags mismatch at offset 28"},
        {"<scenes/>", "<objects><node classID=\"3>", nullptr,
         "object library: Error parsing element attribute at offset 24"},
        {nullptr, nullptr, "<classes><class id=\"1\"></class>",
         "field-type table: Start-end tags mismatch at offset 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            // A case that has a reflections text tests that reader; the other cases leave it null
            // and test the two libraries.
            if (c.reflections)
                Lib::reflectionsFromXML(c.reflections);
            else
                Lib::fromXML(c.scenes, c.objects);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The record table survives a read that fails. A failed library read also does not count as
    // the first one, so the next fromXML works without a clear().
    ASSERT_NE(Lib::getReflectionByID(3), nullptr) << "a failed read keeps the table it had";
    Lib::fromXML("<scenes/>", R"(<objects><node ueuaaie="late" classID="3"/></objects>)");
    EXPECT_TRUE(Lib::hasObject("late")) << "a failed read leaves the libraries unread";
}

TEST_F(LibTest, NodesNestedBeyondTheLimitFailToReadAndToWriteInsteadOfCrashing) {
    // Entry "deep" with `levels` nested nodes, counting itself.
    auto nested = [](int levels) {
        std::string xml = "<objects><node ueuaaie=\"deep\" classID=\"3\">";
        // Starts at 1 because the entry itself is the first level; the closing tags below
        // therefore number one more than the nodes added here.
        for (int i = 1; i < levels; ++i) xml += "<node classID=\"3\">";
        for (int i = 0; i < levels; ++i) xml += "</node>";
        return xml + "</objects>";
    };
    const std::string tooDeep = "library nodes nest deeper than 256 levels in entry \"deep\"";
    // 257 is the first depth past the limit. 100000 is deep enough that recursion without a limit
    // could exhaust the stack.
    for (int levels : {257, 100000}) {
        SCOPED_TRACE(levels);
        Lib::clear();
        try {
            Lib::fromXML("<scenes/>", nested(levels));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), tooDeep);
        }
        // The failed read must not leave a cut-off entry behind.
        EXPECT_FALSE(Lib::hasObject("deep"));
    }

    Lib::fromXML("<scenes/>", nested(256));
    ASSERT_TRUE(Lib::hasObject("deep"));
    const std::string written = Lib::toObjectsXML();
    // An entry is indented by one tab and each level below it by one more, so the innermost of 256
    // levels has 256 tabs. It has no children and closes itself.
    EXPECT_NE(written.find("\n" + std::string(256, '\t') + "<node classID=\"3\"/>"), std::string::npos);

    // A template that no file can hold, made by code, is not written either.
    Lib::setObjectTemplate("deep", named(ClassRegistry::get<MDisplayObjectContainer>(), "top",
                                         {*Lib::getObjectTemplate("deep")}));
    // The new top node around the 256 levels makes 257, so the writer has to check the depth
    // itself and reports it with the same message as the reader.
    try {
        Lib::toObjectsXML();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), tooDeep);
    }
}

TEST_F(LibTest, CommittedDataFilesGiveTheStartUpScenesAndFaders) {
    // Replaces the small test table with the game's own records, which have to be in place before
    // the nodes that are read by them.
    Lib::reflectionsFromXML(readDataFile("reflections.xml"));
    Lib::fromXML(readDataFile("scenes.xml"), readDataFile("objects.xml"));

    MScene* menu = Lib::loadScene("mainMenu");
    EXPECT_EQ(menu->nameInLib, "mainMenu");
    EXPECT_FALSE(menu->isStatic);
    EXPECT_GT(menu->bgG + menu->bgB, 0);
    EXPECT_EQ(menu->music_volume(), 1);
    Lib::disposeObjectAndChildrens(menu);

    MScene* trophies = Lib::loadScene("trophyRoom");
    // A second load gives the same object because this scene is static. It is not disposed of
    // here, unlike the menu; TearDown releases it with the other static scenes.
    EXPECT_EQ(Lib::loadScene("trophyRoom"), trophies);
    EXPECT_TRUE(trophies->isStatic);
    EXPECT_EQ(trophies->bgG, 1);
    EXPECT_EQ(trophies->bgB, 0.57);
    EXPECT_EQ(trophies->music_loop, 16);
    EXPECT_EQ(trophies->music_volume(), 1);

    for (const char* name : {"defaultFader", "longFader"}) {
        SCOPED_TRACE(name);
        MDisplayObject* fader = Lib::loadObject(name);
        EXPECT_NE(fader->asContainer(), nullptr);
        EXPECT_EQ(fader->scale, 1);
        EXPECT_EQ(fader->alpha, 1);
        EXPECT_TRUE(fader->visible);
        Lib::disposeObjectAndChildrens(fader);
    }
}

TEST_F(LibTest, NoContainerReferenceIsInlinedIntoItsParentBeforeTheSceneConstructs) {
    engine::system::ClassInfo* order = &ClassRegistry::add<OrderNode, MDisplayObjectContainer>("test.OrderNode");
    engine::system::ClassInfo* references = ClassRegistry::get<MReference>();
    Lib::setObjectTemplate("holder", named(order, "holder", {named(order, "h1"), named(order, "h2")}));
    ObjectTemplate reference;
    reference.cls = references;
    // With noContainer set, the children of "holder" take the reference's place in the room and
    // the holder itself is dropped.
    reference.fields = {{"name", Value("ref")}, {"libReference", Value("holder")}, {"noContainer", Value(true)}};
    ObjectTemplate room = named(&ClassRegistry::add<OrderScene, MScene>("test.OrderScene"), "room",
                                {named(order, "first"), reference});
    Lib::setSceneTemplate("room", room);
    OrderNode::log.clear();
    const size_t pooledReferences = references->pooled();

    // The cast is valid because the room's template names OrderScene as its class.
    auto* scene = static_cast<OrderScene*>(Lib::loadScene("room"));

    // The holder is first built on its own, so it has no parent and its children are constructed
    // under it. It takes over the reference's name, which is why its disposal is logged as "~ref".
    // Then the scene is constructed, already seeing the hoisted children, and its children follow.
    // h1 and h2 are thus constructed twice, first under the holder and then under the room.
    EXPECT_EQ(OrderNode::log, (std::vector<std::string>{"holder under -", "h1 under holder", "h2 under holder",
                                                        "~ref", "scene sees first,h1,h2", "first under room",
                                                        "h1 under room", "h2 under room"}));
    ASSERT_EQ(scene->childrens.size(), 3u);
    EXPECT_EQ(scene->h2, scene->childrens[2]) << "hoisted children are linked by name";
    EXPECT_EQ(references->pooled(), pooledReferences + 1) << "the reference went back to its pool";
    Lib::disposeObjectAndChildrens(scene);
}

TEST_F(LibTest, ReferenceStandsInItsPlaceWithItsTransformAndName) {
    Lib::fromXML(R"(<scenes>
        <node ueuaaie="room" classID="1" scale="1" alpha="1" visible="true">
            <node classID="3" name="before"/>
            <node classID="14" name="slot" libReference="panel" x="7" y="8" r="0.5" scale="2"/>
            <node classID="3" name="after"/>
        </node>
    </scenes>)",
                 R"(<objects>
        <node ueuaaie="panel" classID="3" name="panel" x="100" y="100" scale="3" alpha="0.5" visible="true">
            <node classID="3" name="inside"/>
        </node>
    </objects>)");

    MScene* scene = Lib::loadScene("room");

    ASSERT_EQ(scene->childrens.size(), 3u);
    EXPECT_EQ(scene->childrens[0]->name, "before");
    EXPECT_EQ(scene->childrens[2]->name, "after");
    MDisplayObject* slot = scene->childrens[1];
    // The object in the slot is the referenced panel itself, not the reference.
    EXPECT_EQ(ClassRegistry::of(*slot), ClassRegistry::get<MDisplayObjectContainer>());
    EXPECT_EQ(slot->name, "slot");
    EXPECT_EQ(slot->parent, scene);
    // Name, x, y, r and scale come from the reference and replace the panel's 100, 100 and scale
    // 3. Alpha keeps the panel's 0.5, because the record of class 14 has no alpha field.
    EXPECT_EQ((std::vector<double>{slot->x, slot->y, slot->r, slot->scale, slot->alpha}),
              (std::vector<double>{7, 8, 0.5, 2, 0.5}));
    ASSERT_EQ(slot->asContainer()->childrens.size(), 1u);
    EXPECT_EQ(slot->asContainer()->childrens[0]->name, "inside");
    Lib::disposeObjectAndChildrens(scene);
}

TEST_F(LibTest, SavedTemplatesHoldTheCurrentValuesAndSurviveTheWriter) {
    Lib::fromXML(R"(<scenes>
        <node ueuaaie="room" classID="1" scale="1" alpha="1" visible="true" bgG="0.5" music_loop="16">
            <node classID="3" name="panel" x="3" scale="1"/>
        </node>
    </scenes>)",
                 R"(<objects>
        <node ueuaaie="panel" classID="3" name="panel" x="1.5" y="-2" scale="2" alpha="1" visible="true">
            <node classID="3" name="inside" scale="1"/>
        </node>
    </objects>)");

    MDisplayObject* panel = Lib::loadObject("panel");
    EXPECT_EQ(Lib::objToArray(*panel), *Lib::getObjectTemplate("panel")) << "a fresh tree gives its template";

    // Changes made to the live tree, including one to a child, must show up in the saved entry,
    // which is built from the objects and not from their old template.
    panel->x = 42;
    panel->visible = false;
    panel->asContainer()->childrens[0]->name = "renamed";
    Lib::saveObject(*panel, "saved");
    const ObjectTemplate* saved = Lib::getObjectTemplate("saved");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*fieldOf(*saved, "x"), Value(42.0));
    EXPECT_EQ(*fieldOf(*saved, "visible"), Value(false));
    EXPECT_EQ(*fieldOf(*saved, "hitRect"), Value(Rect{})) << "a field the class lacks reads as empty";
    ASSERT_EQ(saved->children.size(), 1u);
    EXPECT_EQ(*fieldOf(saved->children[0], "name"), Value("renamed"));

    MScene* room = Lib::loadScene("room");
    Lib::saveScene(*room, "room2");
    const ObjectTemplate* room2 = Lib::getSceneTemplate("room2");
    ASSERT_NE(room2, nullptr);
    EXPECT_EQ(room2->cls, ClassRegistry::get<MScene>());
    EXPECT_EQ(*fieldOf(*room2, "music_loop"), Value(16.0)) << "an int field is saved as the Number it reads as";
    EXPECT_EQ(*fieldOf(*room2, "bgG"), Value(0.5));
    EXPECT_EQ(room2->children.size(), 1u);

    // Copies, because saved and room2 point into the libraries that are cleared before the
    // comparison.
    const ObjectTemplate savedBefore = *saved;
    const ObjectTemplate room2Before = *room2;
    const std::string scenes = Lib::toScenesXML();
    const std::string objects = Lib::toObjectsXML();
    Lib::clear();
    Lib::fromXML(scenes, objects);
    EXPECT_EQ(*Lib::getObjectTemplate("saved"), savedBefore);
    EXPECT_EQ(*Lib::getSceneTemplate("room2"), room2Before);

    MDisplayObject* again = Lib::loadObject("saved");
    EXPECT_EQ(again->x, 42);
    EXPECT_FALSE(again->visible);
    EXPECT_EQ(again->asContainer()->childrens[0]->name, "renamed");
    // Live objects do not depend on the entries they were built from, so they can be disposed of
    // after the clear. The cast gives the list a single element type.
    for (MDisplayObject* o : {panel, again, static_cast<MDisplayObject*>(room)}) Lib::disposeObjectAndChildrens(o);
}

TEST_F(LibTest, CloneIsANewEqualTreeAtTheSameXAndY) {
    engine::system::ClassInfo* drifter = &ClassRegistry::add<Drifter, MDisplayObjectContainer>("test.Drifter");
    ObjectTemplate t = named(drifter, "d", {named(ClassRegistry::get<MDisplayObjectContainer>(), "kid")});
    t.fields.emplace_back("x", Value(10.0));
    t.fields.emplace_back("y", Value(20.0));
    Lib::setObjectTemplate("drifter", t);
    MDisplayObject* original = Lib::loadObject("drifter");
    // The template says x = 10 and the constructor adds 100. A copy built from the current x of
    // 110 would be moved on to 210, so the clone has to set the position once construction is
    // done.
    ASSERT_EQ(original->x, 110);
    // Differs from the template's 20, so the test can tell that the copy follows the live object.
    original->y = 33;

    MDisplayObject* copy = Lib::clone(*original);

    EXPECT_NE(copy, original);
    EXPECT_EQ(ClassRegistry::of(*copy), drifter);
    EXPECT_EQ(copy->name, "d");
    EXPECT_EQ(copy->x, 110) << "placed where the original stands, whatever its constructor did";
    EXPECT_EQ(copy->y, 33);
    ASSERT_EQ(copy->asContainer()->childrens.size(), 1u);
    EXPECT_NE(copy->asContainer()->childrens[0], original->asContainer()->childrens[0]);
    EXPECT_EQ(copy->asContainer()->childrens[0]->name, "kid");
    // Cloning must leave no entry of this name behind in the library.
    EXPECT_FALSE(Lib::hasObject("EDITOR:clone"));
}

TEST_F(LibTest, ChangingAnEntryClassNeedsTheEntryAndACreatableClass) {
    Lib::fromXML(R"(<scenes><node ueuaaie="room" classID="1"/></scenes>)",
                 R"(<objects><node ueuaaie="panel" classID="3"/></objects>)");
    engine::system::ClassInfo* container = ClassRegistry::get<MDisplayObjectContainer>();
    engine::system::ClassInfo* scene = ClassRegistry::get<MScene>();

    // Three refusals: a class that does not exist, one that the library cannot create, and an
    // entry that is missing. The check after them shows that the entry's class is untouched.
    EXPECT_FALSE(Lib::changeObjectClass("panel", "no.Such"));
    EXPECT_FALSE(Lib::changeObjectClass("panel", "engine.MStage"));
    EXPECT_FALSE(Lib::changeObjectClass("missing", "engine.MScene"));
    EXPECT_EQ(Lib::getObjectTemplate("panel")->cls, container);
    EXPECT_TRUE(Lib::changeObjectClass("panel", "engine.MScene"));
    EXPECT_EQ(Lib::getObjectTemplate("panel")->cls, scene);

    // "panel" is an object entry, so the change among scenes does not find it. The next call shows
    // that a scene entry may be given a class that is not a scene.
    EXPECT_FALSE(Lib::changeSceneClass("panel", "engine.MDisplayObjectContainer"));
    EXPECT_TRUE(Lib::changeSceneClass("room", "engine.MDisplayObjectContainer"));
    EXPECT_EQ(Lib::getSceneTemplate("room")->cls, container);
}

TEST_F(LibTest, RegisteredClassWithoutFieldRecordLoadsAsTheInvalidNameSprite) {
    ASSERT_EQ(Lib::getReflectionByID(140), nullptr);
    // The name is a registered class, so the load does not throw as it does for an unknown name.
    // Without a field record it gives a sprite with a telling name instead, so the caller still
    // receives an object to dispose of.
    MDisplayObject* stand = Lib::loadObject("gameObjects.Bee");
    EXPECT_EQ(Lib::getClassName(*stand), "engine.MSprite");
    EXPECT_EQ(stand->name, "invalid name object");
    Lib::disposeObjectAndChildrens(stand);
}

TEST_F(LibTest, ReferenceCycleFailsInsteadOfRecursingForever) {
    ObjectTemplate loop;
    loop.cls = ClassRegistry::get<engine::MReference>();
    // The entry refers to itself, so resolving it asks for the same entry again without end. A
    // limit on the nesting turns that into an exception the caller can catch.
    loop.fields = {{"libReference", Value("loop")}};
    Lib::setObjectTemplate("loop", loop);
    try {
        Lib::loadObject("loop");
        FAIL() << "a self-reference must fail";
    } catch (const std::runtime_error& e) {
        // Looks only for the key phrase, so the rest of the message may change without breaking
        // the test.
        EXPECT_NE(std::string(e.what()).find("references nest too deep"), std::string::npos) << e.what();
    }
}
