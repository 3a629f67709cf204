/*
 * Exercises the content checker by giving it small sets of data files and source texts and
 * comparing what it reports with fixed expectations. A fixture is a map from file name to text;
 * lint() splits it into data and sources and runs ContentLint, and expectEachFinding() repeats
 * that for a table of small text edits. The method rests on the unedited fixtures giving no
 * findings, so whatever a case reports comes from its edit. One fixture uses classes and tables
 * declared here, a second uses the game's embedded tables, and the last test checks the embedded
 * data files themselves. Class registration has to come before linting a fixture that names those
 * classes.
 */
#include "contentlint/ContentLint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/MDisplayObjectContainer.h"
#include "engine/system/ClassRegistry.h"
#include "gameObjects/GameClasses.h"
#include "platform/EmbeddedData.h"

using contentlint::ContentLint;
using contentlint::Finding;
using contentlint::SourceText;
using engine::system::ClassBuilder;
using engine::system::ClassRegistry;

namespace {

// Classes of the fixture's own, so that it does not depend on which fields the game's classes declare yet.
struct LintButton : engine::MDisplayObjectContainer {
    // Has type 5 in kReflections, as music_loop has, yet the cases expect an unknown animation to
    // be reported against greest.xml and an unknown music_loop against sounds.xml.
    int32_t animation = 0;
    int32_t clickSound = 0;
    std::string onClick;
    // Described with slot() rather than field(), and left out of kReflections. One case adds it to
    // that table as a field and expects the "named slot" finding.
    engine::MDisplayObject* icon = nullptr;
    // The body is empty because only the registered name matters: the call paths of the fixture
    // look up "press" as a member and the checker reports on names.
    void press() {}
    // The names given here have to match the field names in kReflections, since a table field with
    // no counterpart here is reported, as the "wobble" case shows.
    static void describe(ClassBuilder<LintButton>& b) {
        b.field("animation", &LintButton::animation)
            .field("clickSound", &LintButton::clickSound)
            .field("onClick", &LintButton::onClick)
            .slot("icon", &LintButton::icon)
            .method("press", &LintButton::press);
    }
};

// Carries the one field that holds a text key. Its value in kObjects, "PLAY", has to be a key of
// the default block of texts.txt.
struct LintLabel : engine::MDisplayObject {
    std::string translatableID;
    static void describe(ClassBuilder<LintLabel>& b) { b.field("translatableID", &LintLabel::translatableID); }
};

// The pure virtual method makes the type impossible to instantiate while it can still be
// registered. No node of the unedited fixture uses it; one case gives the "fader" entry class ID
// 52 to get the "cannot be created" finding.
struct LintAbstract : engine::MDisplayObject {
    virtual void draw() = 0;
};

// Both tests that lint the fixture's own classes call this, so neither depends on the other having
// run first. The names are the ones kClasses maps to the IDs 50, 51 and 52.
void registerFixtureClasses() {
    gameObjects::registerGameClasses();
    ClassRegistry::add<LintButton, engine::MDisplayObjectContainer>("lint.Button");
    ClassRegistry::add<LintLabel, engine::MDisplayObject>("lint.Label");
    ClassRegistry::add<LintAbstract, engine::MDisplayObject>("lint.Abstract");
}

// "~" stands for the call path separator, which the files write as its symbol.
const char* const kScenes = R"(<scenes>
	<node ueuaaie="menu" classID="1" name="menu" music_loop="2" faderType="fader">
		<node classID="50" name="play" animation="3" clickSound="2" onClick="engine.MStage~showItSceneNow~shop"/>
		<node classID="50" name="glowing" onClick="this~$glow~press">
			<node classID="50" name="glow" animation="0"/>
		</node>
		<node classID="50" name="open" onClick="this~$panel~$caption~remove">
			<node classID="14" name="panel" libReference="panel"/>
		</node>
		<node classID="50" name="inline" onClick="this~$hint~press~extra">
			<node classID="14" libReference="panel" noContainer="true"/>
		</node>
		<node classID="50" onClick="this~parent~anything~goes"/>
		<node classID="3" x="4"/>
	</node>
	<node ueuaaie="shop" classID="1" name="shop"/>
</scenes>)";

// The entries are the targets of the scenes' references. The "open" button reaches "caption"
// through its child "panel", which refers to the entry of that name. The "inline" button refers to
// the same entry with noContainer, so its path finds "hint" directly, without a step for the
// panel. The "fader" entry answers the menu's faderType.
const char* const kObjects = R"(<objects>
	<node ueuaaie="panel" classID="3" name="panel">
		<node classID="51" name="caption" translatableID="PLAY"/>
		<node classID="50" name="hint" onClick="this~press"/>
	</node>
	<node ueuaaie="fader" classID="3" name="fader"/>
</objects>)";

// Maps the class IDs used by the nodes to registered class names. An ID needs an entry both here
// and in kReflections: a node with ID 99, which is in neither, gives two findings.
const char* const kClasses = R"(<item name="textures">
	<item cn="engine.MScene" id="1"/>
	<item cn="engine.MDisplayObjectContainer" id="3"/>
	<item cn="engine.MReference" id="14"/>
	<item cn="lint.Button" id="50"/>
	<item cn="lint.Label" id="51"/>
	<item cn="lint.Abstract" id="52"/>
</item>)";

// Lists the fields each class ID may have as attributes. An attribute missing from its class's
// list is reported, so a new attribute in kScenes or kObjects needs a field here as well as in the
// class's describe().
const char* const kReflections = R"(<classes>
	<class id="1"><field name="name" type="3"/><field name="music_loop" type="5"/><field name="faderType" type="9"/>
	</class>
	<class id="3"><field name="name" type="3"/><field name="x" type="1"/></class>
	<class id="14"><field name="name" type="3"/><field name="libReference" type="9"/><field name="noContainer" type="4"/>
	</class>
	<class id="50"><field name="name" type="3"/><field name="animation" type="5"/><field name="clickSound" type="5"/>
		<field name="onClick" type="6"/></class>
	<class id="51"><field name="name" type="3"/><field name="translatableID" type="7"/></class>
	<class id="52"><field name="name" type="3"/></class>
</classes>)";

const char* const kSource = "Lib::loadScene(\"\");\n"
                            "MStage::showItSceneNow(\"shop\", \"longFader\");\n"
                            "Lib::loadObject(\"panel\");\n"
                            "box->addChildFromLib(\"engine.MReference\");\n"
                            "MLocale::g(\"QUIT\");\n"
                            "MLocale::g(\"A_\" + name);\n"
                            "MStage::showItSceneLater(sceneName);\n";

// The ".cpp" ending makes lint() pass the text as a source instead of a data file. Findings about
// the code carry this name as their file.
const char* const kSourceName = "engine/Menu.cpp";

// Builds the fixture afresh on each call. The IDs agree across the files: animation 3 and 0 are in
// greest.xml, and sound 2, used by both clickSound and music_loop, is in sounds.xml.
std::map<std::string, std::string> fixtureFiles() {
    // Copies are needed because the separators are replaced in place and the constants cannot
    // change.
    std::string scenes = kScenes, objects = kObjects;
    // The search resumes at the position just replaced. The inserted symbol contains no "~", so
    // the loop moves on and ends. Only scenes and objects hold call paths, so the other files are
    // left alone.
    for (std::string* text : {&scenes, &objects})
        for (size_t at = text->find('~'); at != std::string::npos; at = text->find('~', at))
            text->replace(at, 1, "␞");
    // The edits of kCases are matched against this finished text, which is why they write the
    // separator as its symbol and not as "~".
    return {{"classes.xml", kClasses},
            {"greest.xml",
             R"(<item name="textures"><item cn="NoImagePic" id="0"/><item cn="Pic_button" id="3"/></item>)"},
            {"sounds.xml", R"(<item name="textures"><item cn="Snd_click" id="2"/></item>)"},
            {"reflections.xml", kReflections},
            {"scenes.xml", scenes},
            {"objects.xml", objects},
            {"texts.txt", "#L_A_N_G#: default\n#PLAY\nPLAY\n#QUIT\nQUIT\n#\n"},
            {kSourceName, kSource}};
}

// Runs the checker over the files, the names ending in ".cpp" taken as sources.
std::vector<Finding> lint(const std::map<std::string, std::string>& files) {
    // The checker takes ownership of its input, so the texts are copied out of the caller's map,
    // which expectEachFinding() and the tests go on using.
    std::map<std::string, std::string> data;
    std::vector<SourceText> sources;
    // A map iterates in key order, so with several sources they reach the checker sorted by name,
    // whatever order the fixture lists them in.
    for (const auto& [name, text] : files) {
        if (name.ends_with(".cpp"))
            sources.push_back({name, text});
        else
            data[name] = text;
    }
    return ContentLint(std::move(data), std::move(sources)).run();
}

// Puts one finding on each line as file, node path and message. The tests attach it to their
// expectations so that a failure shows the whole list and not just the entry that differs.
std::string shown(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings) text += f.file + ": " + f.nodePath + ": " + f.message + "\n";
    return text;
}

// One change to the fixture: from replaced by to in the file, or the file dropped when from is empty.
struct Edit {
    // Has to be a key of the fixture: a replacement in an unknown file makes at() throw.
    std::string file;
    // Must occur exactly once in the file as the case's earlier edits left it. To pick one of
    // several similar nodes, include enough of its surroundings: classID="3" name="fader" is
    // unique where classID="3" alone is not.
    std::string from;
    std::string to;
};

struct Expected {
    std::string file;
    std::string nodePath;
    std::string messagePart;
};

// Edits are applied in order, each to the result of the one before. An empty list of findings is a
// valid expectation: it says that the edited content is still accepted.
struct Case {
    const char* what;
    std::vector<Edit> edits;
    std::vector<Expected> findings;
};

// Each case starts again from the unedited fixture. One edit may give several findings, and their
// order counts: misspelling lint.Label in classes.xml is reported first for entry 51 of the
// field-type table and then for the node panel/caption that uses the class. The reverse holds for
// a table field the code lacks, which is reported once although several nodes have class 50. A
// file that cannot be parsed gives a single finding with an empty path, not one for each node that
// depends on it.
const std::vector<Case> kCases = {
    {"class ID missing from both tables",
     {{"objects.xml", "classID=\"51\" name=\"caption\"", "classID=\"99\" name=\"caption\""}},
     {{"objects.xml", "panel/caption", "class ID 99 is not in classes.xml"},
      {"objects.xml", "panel/caption", "class ID 99 is not in reflections.xml"}}},
    {"class name the code does not register",
     {{"classes.xml", "lint.Label", "lint.Lable"}},
     {{"reflections.xml", "51", "class \"lint.Lable\" is not registered"},
      {"objects.xml", "panel/caption", "class \"lint.Lable\" is not registered"}}},
    {"class that cannot be created",
     {{"objects.xml", "classID=\"3\" name=\"fader\"", "classID=\"52\" name=\"fader\""}},
     {{"objects.xml", "fader", "lint.Abstract cannot be created"}}},
    {"class missing from the field-type table",
     {{"reflections.xml",
       R"(<class id="51"><field name="name" type="3"/><field name="translatableID" type="7"/></class>)", ""}},
     {{"objects.xml", "panel/caption", "class ID 51 is not in reflections.xml"}}},
    {"attribute that is no field of the class",
     {{"objects.xml", "translatableID=\"PLAY\"", "translatableID=\"PLAY\" colour=\"red\""}},
     {{"objects.xml", "panel/caption", "attribute \"colour\" is not a field of class ID 51"}}},
    {"table field the code lacks, once for all nodes of the class",
     {{"reflections.xml", R"(<field name="onClick" type="6"/>)",
       R"(<field name="onClick" type="6"/><field name="wobble" type="1"/>)"}},
     {{"reflections.xml", "50/wobble", "lint.Button declares no field \"wobble\""}}},
    {"table field that is a named slot",
     {{"reflections.xml", R"(<field name="onClick" type="6"/>)",
       R"(<field name="onClick" type="6"/><field name="icon" type="3"/>)"}},
     {{"reflections.xml", "50/icon", "named slot"}}},
    {"animation ID missing from the texture registry",
     {{"scenes.xml", "animation=\"3\"", "animation=\"7\""}},
     {{"scenes.xml", "menu/play", "animation: animation ID 7 is not in greest.xml"}}},
    {"sound ID missing from the sound registry",
     {{"scenes.xml", "music_loop=\"2\"", "music_loop=\"9\""}},
     {{"scenes.xml", "menu", "music_loop: sound ID 9 is not in sounds.xml"}}},
    {"call path starting nowhere",
     {{"scenes.xml", "engine.MStage", "engine.MStag"}},
     {{"scenes.xml", "menu/play", "\"engine.MStag\" is neither this nor a registered class"}}},
    {"call path naming a missing static member",
     {{"scenes.xml", "showItSceneNow", "showScene"}},
     {{"scenes.xml", "menu/play", "engine.MStage has no static member \"showScene\""}}},
    {"call path naming a missing member",
     {{"scenes.xml", "$glow␞press", "$glow␞push"}},
     {{"scenes.xml", "menu/glowing", "lint.Button has no member \"push\""}}},
    {"call path naming a missing child",
     {{"scenes.xml", "$glow␞press", "$glw␞press"}},
     {{"scenes.xml", "menu/glowing", "no child named \"glw\""}}},
    {"call path separator written as the reference XML 1.0 forbids",
     {{"scenes.xml", "this␞$glow␞press", "this&#30;$glow&#30;press"}},
     {{"scenes.xml", "menu/glowing", "attribute \"onClick\" holds U+001E, which XML 1.0 forbids: the call-path "
                                     "separator is written \"␞\""}}},
    {"other control character",
     {{"objects.xml", "name=\"fader\"", "name=\"fa&#1;der\""}},
     {{"objects.xml", "fader", "attribute \"name\" holds U+0001, which XML 1.0 forbids"}}},
    {"call path through a reference to a missing child of the referenced object",
     {{"scenes.xml", "$caption", "$title"}},
     {{"scenes.xml", "menu/open", "call path \"this/$panel/$title/remove\": no child named \"title\""}}},
    {"call path to a child that no noContainer reference hands over",
     {{"scenes.xml", "$hint", "$tip"}},
     {{"scenes.xml", "menu/inline", "no child named \"tip\""}}},
    {"text key missing from the default block",
     {{"objects.xml", "translatableID=\"PLAY\"", "translatableID=\"PLAYY\""}},
     {{"objects.xml", "panel/caption", "translatableID: text key \"PLAYY\" is not in texts.txt"}}},
    {"reference to a missing object",
     {{"scenes.xml", "name=\"panel\" libReference=\"panel\"", "name=\"panel\" libReference=\"panels\""}},
     {{"scenes.xml", "menu/open/panel", "libReference: \"panels\" is neither an object library entry"}}},
    {"scene entry whose class is no scene",
     {{"scenes.xml", "ueuaaie=\"shop\" classID=\"1\"", "ueuaaie=\"shop\" classID=\"3\""}},
     {{"scenes.xml", "shop", "engine.MDisplayObjectContainer is no scene"}}},
    {"entry whose name a later entry takes",
     {{"scenes.xml", "</scenes>", "<node ueuaaie=\"shop\" classID=\"1\" name=\"shop\"/></scenes>"}},
     {{"scenes.xml", "shop", "a later entry of the same name replaces this one"}}},
    {"object library that does not parse",
     {{"objects.xml", "</objects>", "</objectz>"}},
     {{"objects.xml", "", "object library: "}}},
    {"field-type table that does not parse",
     {{"reflections.xml", "</classes>", "</classez>"}},
     {{"reflections.xml", "", "field-type table: "}}},
    {"class registry that does not parse",
     {{"classes.xml", "<item cn=\"lint.Label\" id=\"51\"/>", "<item cn=\"lint.Label\" id=\"51\">"}},
     {{"classes.xml", "", "registry: "}}},
    {"text table whose default block is disabled",
     {{"texts.txt", "#QUIT\nQUIT", "#QUIT\n!!"}},
     {{"texts.txt", "", "no usable \"default\" block"}}},
    {"missing data file",
     {{"sounds.xml", "", ""}},
     {{"sounds.xml", "", "the data file is missing"}}},
    {"code text key missing from the default block",
     {{kSourceName, "\"QUIT\"", "\"QUITT\""}},
     {{kSourceName, "line 5", "text key \"QUITT\" is not in texts.txt"}}},
    {"code object name missing from the library",
     {{kSourceName, "loadObject(\"panel\")", "loadObject(\"panle\")"}},
     {{kSourceName, "line 3", "loadObject(\"panle\"): neither an object library entry nor a registered class"}}},
    {"code scene name missing from the library",
     {{kSourceName, "showItSceneNow(\"shop\"", "showItSceneNow(\"shopp\""}},
     {{kSourceName, "line 2", "showItSceneNow(\"shopp\"): no scene library entry"}}},
};

// The baseline for the cases below. A finding here would also turn up in their counts, so when
// several tests fail, start with this one.
TEST(ContentLintTest, FixtureIsClean) {
    registerFixtureClasses();
    const std::vector<Finding> findings = lint(fixtureFiles());
    EXPECT_TRUE(findings.empty()) << shown(findings);
}

// Each case's edits applied to the files give exactly the case's findings, in order.
void expectEachFinding(const std::vector<Case>& cases, const std::map<std::string, std::string>& fixture) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's edits from reaching the next.
        std::map<std::string, std::string> files = fixture;
        for (const Edit& edit : c.edits) {
            // A dropped file skips the search and replacement, but the case's remaining edits
            // still apply.
            if (edit.from.empty()) {
                files.erase(edit.file);
                continue;
            }
            std::string& text = files.at(edit.file);
            const size_t at = text.find(edit.from);
            // An ASSERT returns from this function, so an edit that no longer matches the fixture
            // ends the remaining cases too, not just its own. The trace names the case at which it
            // stopped.
            ASSERT_NE(at, std::string::npos) << edit.from;
            // Searching from one character past the first hit also finds an overlapping second
            // one. Without this check an edit could silently change the wrong node.
            ASSERT_EQ(text.find(edit.from, at + 1), std::string::npos) << "ambiguous edit " << edit.from;
            text.replace(at, edit.from.size(), edit.to);
        }
        const std::vector<Finding> findings = lint(files);
        EXPECT_EQ(findings.size(), c.findings.size()) << shown(findings);
        // The loop below indexes both lists with the same counter, so lists of different lengths
        // must not reach it. The next case still runs.
        if (findings.size() != c.findings.size()) continue;
        for (size_t i = 0; i < findings.size(); ++i) {
            EXPECT_EQ(findings[i].file, c.findings[i].file) << shown(findings);
            EXPECT_EQ(findings[i].nodePath, c.findings[i].nodePath) << shown(findings);
            EXPECT_NE(findings[i].message.find(c.findings[i].messagePart), std::string::npos) << shown(findings);
        }
    }
}

// A new kind of finding is covered by adding an entry to kCases; nothing here needs to change.
TEST(ContentLintTest, EachKindOfFaultGivesItsFinding) {
    registerFixtureClasses();
    expectEachFinding(kCases, fixtureFiles());
}

// A small game of the game's own classes and tables: a weapon of two levels, the default glove, a pinata
// whose arm can be cut off its body, and one trophy that the code gives.
std::map<std::string, std::string> gameFixtureFiles() {
    std::map<std::string, std::string> files;
    // These four are the game's real tables, so the class IDs and the animation ID 82 used below
    // have to exist in them. A change to those tables can therefore fail this test although the
    // small content below stays the same.
    for (const char* name : {"classes.xml", "greest.xml", "sounds.xml", "reflections.xml"})
        files[name] = platform::embeddedDataFile(name);
    // The name of the inner node is what the source text below gives with giveIt(). The case that
    // changes the source to "LOSER" leaves this node without a giver.
    files["scenes.xml"] = R"(<scenes>
	<node ueuaaie="trophies" classID="1" name="trophies">
		<node classID="10" name="WINNER" animation="82"/>
	</node>
</scenes>)";
    // Removing bodyCircle leaves body and belly uncovered but not arm, which holds armCircle.
    // Those findings use "pinata_1/belly" although belly is nested inside body: the path is the
    // entry and the piece, not the full nesting. The glove has no price and shows its picture
    // through a child, while the two clubs have an animation of their own.
    files["objects.xml"] = R"(<objects>
	<node ueuaaie="def_glowe" classID="111" name="def_glowe">
		<node classID="2" name="pic" animation="82"/>
	</node>
	<node ueuaaie="weapon_club" classID="113" name="weapon_club" animation="82" price="10">
		<node classID="110" name="tip"/>
	</node>
	<node ueuaaie="weapon_club2" classID="113" name="weapon_club2" animation="82" price="25">
		<node classID="110" name="tip"/>
	</node>
	<node ueuaaie="pinata_1" classID="107" name="pinata_1" HP="10">
		<node classID="108" name="body">
			<node classID="109" name="bodyCircle"/>
			<node classID="108" name="belly"/>
			<node classID="108" name="arm">
				<node classID="109" name="armCircle"/>
			</node>
		</node>
	</node>
</objects>)";
    // The title belongs to the item and not to its levels: weapon_club2 has no key here, and the
    // unedited fixture expects no finding for it.
    files["texts.txt"] = "#L_A_N_G#: default\n#def_glowe\nGlove\n#weapon_club\nClub\n#\n";
    files["game/WinRoom.cpp"] = "AchievementButton::giveIt(\"WINNER\", 1);\n";
    return files;
}

// Covers rules that depend on what the game's classes mean together, such as level chains, prices
// and the covering of pinata pieces, where the cases above check names and IDs one at a time.
TEST(ContentLintTest, GameContentRulesHoldOnASmallGame) {
    gameObjects::registerGameClasses();
    const std::map<std::string, std::string> fixture = gameFixtureFiles();
    {
        // Checked with EXPECT, so the cases still run when the unedited fixture already gives
        // findings.
        const std::vector<Finding> findings = lint(fixture);
        EXPECT_TRUE(findings.empty()) << shown(findings);
    }
    // The edits match whitespace exactly: the one for the hitting point spans a line break and two
    // tabs, because the "tip" node occurs twice and only the price in front of it tells the two
    // apart. The last case writes the separator as the UTF-8 bytes E2 90 9E. A hex escape runs on
    // while hex digits follow, and the "g" and "W" after it are none, so the bytes end where they
    // should. That case takes the trophy out of the source and gives it from the data, and expects
    // no findings.
    const std::vector<Case> cases = {
        {"an item without its title", {{"texts.txt", "#weapon_club\nClub\n", ""}},
         {{"objects.xml", "weapon_club", "text key \"weapon_club\" is not in texts.txt"}}},
        {"a level without a price", {{"objects.xml", "price=\"25\"", "price=\"0\""}},
         {{"objects.xml", "weapon_club2", "the item has no price"}}},
        {"the default item needs no price, but a picture",
         {{"objects.xml", "name=\"pic\" animation=\"82\"", "name=\"pic\""}},
         {{"objects.xml", "def_glowe", "the item shows no picture"}}},
        {"a level of another class", {{"objects.xml", "ueuaaie=\"weapon_club2\" classID=\"113\"",
                                        "ueuaaie=\"weapon_club2\" classID=\"111\""}},
         {{"objects.xml", "weapon_club2", "level 2 is not of the class of weapon_club"}}},
        {"a gap in the level chain",
         {{"objects.xml", "ueuaaie=\"weapon_club2\" classID=\"113\" name=\"weapon_club2\"",
           "ueuaaie=\"weapon_club3\" classID=\"113\" name=\"weapon_club3\""}},
         {{"objects.xml", "weapon_club3", "level 3 is never reached: weapon_club2 is missing"}}},
        {"a level of no item",
         {{"objects.xml", "ueuaaie=\"weapon_club2\" classID=\"113\" name=\"weapon_club2\"",
           "ueuaaie=\"weapon_mace2\" classID=\"113\" name=\"weapon_mace2\""}},
         {{"objects.xml", "weapon_mace2", "a level of the item weapon_mace, which does not exist"}}},
        {"a weapon level without a hitting point",
         {{"objects.xml", "price=\"25\">\n\t\t<node classID=\"110\" name=\"tip\"/>", "price=\"25\">"}},
         {{"objects.xml", "weapon_club2", "the weapon has no hitting point"}}},
        {"a piece no circle covers", {{"objects.xml", "<node classID=\"109\" name=\"bodyCircle\"/>", ""}},
         {{"objects.xml", "pinata_1/body", "no circle (gameObjects.BeamTaker) covers the piece"},
          {"objects.xml", "pinata_1/belly", "no circle (gameObjects.BeamTaker) covers the piece"}}},
        {"every piece can be cut off",
         {{"objects.xml", "<node classID=\"108\" name=\"arm\">", "<node classID=\"3\" name=\"arm\">"}},
         {{"objects.xml", "pinata_1", "every piece can be cut off"}}},
        {"a pinata after a gap",
         {{"objects.xml", "ueuaaie=\"pinata_1\" classID=\"107\" name=\"pinata_1\"",
           "ueuaaie=\"pinata_2\" classID=\"107\" name=\"pinata_2\""}},
         {{"objects.xml", "pinata_2", "never played: pinata_1 is missing"}}},
        {"a trophy nothing gives", {{"game/WinRoom.cpp", "WINNER", "LOSER"}},
         {{"scenes.xml", "trophies/WINNER", "the trophy is never given"}}},
        {"a trophy given by a call path in the data",
         {{"game/WinRoom.cpp", "WINNER", "LOSER"},
          {"objects.xml", "name=\"weapon_club\" animation=\"82\"",
           "name=\"weapon_club\" animation=\"82\" onBeam=\"engine.achievements.AchievementButton\xE2\x90\x9EgiveIt\xE2\x90\x9EWINNER\""}},
         {}},
    };
    expectEachFinding(cases, fixture);
}

TEST(ContentLintTest, CommittedDataIsClean) {
    std::map<std::string, std::string> data;
    // The checker itself names the files it wants, so a file added to that list is covered here
    // without a change.
    for (const std::string& name : ContentLint::dataFileNames()) {
        data[name] = platform::embeddedDataFile(name);
        // Stops at the first empty file and names it, so that the cause shows directly instead of
        // through the findings it would lead to.
        ASSERT_FALSE(data[name].empty()) << name;
    }
    // No sources are passed, so the names used by calls in the code are not covered here, only the
    // data.
    const std::vector<Finding> findings = ContentLint(std::move(data), {}).run();
    EXPECT_TRUE(findings.empty()) << shown(findings);
}

}  // namespace
