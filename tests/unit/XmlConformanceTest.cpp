// The data files and what the library writer makes are XML 1.0 as other tools read them: an independent
// parser (xmllint) accepts each, and its canonical form reads back to the same records and templates.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestData.h"
#include "engine/Lib.h"
#include "engine/MScene.h"
#include "engine/MTextField.h"
#include "engine/reest/Reest.h"
#include "engine/system/MT.h"
#include "platform/EmbeddedData.h"

using engine::Lib;
using engine::ObjectTemplate;
using engine::reest::Reest;
using engine::system::MT;
using engine::system::Value;

namespace {

struct Parsed {
    bool accepted = false;
    // The canonical form (C14N) when accepted, else the parser's complaint.
    std::string text;
};

// Writes the text to a temporary file and runs the tool on it through the shell. Its error output
// is joined to its normal output, so one string holds the canonical form on success and the
// complaint on failure.
Parsed xmllint(const std::string& xml) {
    testing_support::TempFolder folder("pp-xml");
    const std::string file = (folder.path() / "in.xml").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it. Binary mode keeps the line breaks as they are given.
    std::ofstream(file, std::ios::binary) << xml;
    FILE* pipe = popen(("xmllint --nonet --c14n '" + file + "' 2>&1").c_str(), "r");
    if (!pipe) return {false, "xmllint does not start"};
    Parsed parsed;
    char chunk[4096];
    // The output is read to its end before pclose(); closing the pipe earlier would cut the text
    // short and could end the tool by a signal instead of an exit code.
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) parsed.text.append(chunk, n);
    const int status = pclose(pipe);
    // The exit code is valid only after a normal exit. A tool that is not installed also ends up
    // as not accepted, since the shell then exits with 127 and its message is in the text.
    parsed.accepted = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return parsed;
}

// The canonical form of the text, or nothing after a failure that shows xmllint's complaint.
std::optional<std::string> canonical(const std::string& name, const std::string& xml) {
    Parsed parsed = xmllint(xml);
    if (!parsed.accepted) {
        // ADD_FAILURE rather than an ASSERT, which cannot be used in a function that returns a
        // value; callers therefore have to test the result and stop.
        ADD_FAILURE() << name << " is not XML 1.0 to xmllint:\n" << parsed.text;
        return std::nullopt;
    }
    return parsed.text;
}

using Templates = std::map<std::string, ObjectTemplate>;

// Every entry the libraries hold, by "scene " or "object " and name; the scene names are those of the text.
Templates entries(const std::string& scenes) {
    // Holds copies, because readLibraries() clears the library before the next reading. The prefix
    // in the key keeps a scene and an object of the same name apart.
    Templates read;
    for (const std::string& name : Lib::getObjectsList("")) read["object " + name] = *Lib::getObjectTemplate(name);
    pugi::xml_document doc;
    doc.load_string(scenes.c_str());
    for (const pugi::xml_node entry : doc.document_element().children("node")) {
        const std::string name = entry.attribute("ueuaaie").value();
        if (const ObjectTemplate* t = Lib::getSceneTemplate(name))
            read["scene " + name] = *t;
    }
    return read;
}

Templates readLibraries(const std::string& scenes, const std::string& objects) {
    // Cleared first, so that an entry from the reading before cannot stand in for one that is now
    // lost.
    Lib::clear();
    Lib::fromXML(scenes, objects);
    return entries(scenes);
}

void expectSameTemplates(const Templates& expected, const Templates& read) {
    // Together with the loop this compares both ways: the loop finds lost or changed entries, the
    // size finds additional ones.
    EXPECT_EQ(read.size(), expected.size());
    for (const auto& [name, t] : expected) {
        auto it = read.find(name);
        // Ends only this function, before the missing entry is dereferenced; the calling test goes
        // on.
        ASSERT_NE(it, read.end()) << name;
        EXPECT_TRUE(it->second == t) << name;
    }
}

// A registry as its lookups see it: name -> ID, rectangle and mid point.
std::map<std::string, std::string> recordsOf(const Reest& registry) {
    std::map<std::string, std::string> records;
    for (const auto& [name, id] : registry.IDs) {
        const auto* record = registry.getItemByID(id);
        std::string text = std::to_string(id);
        if (record->rect)
            text += " " + std::to_string(record->rect->x) + "," + std::to_string(record->rect->y) + "," +
                    std::to_string(record->rect->width) + "," + std::to_string(record->rect->height) + " " +
                    std::to_string(record->midX) + "," + std::to_string(record->midY);
        records[name] = text;
    }
    return records;
}

std::map<int, std::map<std::string, int>> reflectionsOf(const std::string& xml) {
    Lib::reflectionsFromXML(xml);
    std::map<int, std::map<std::string, int>> records;
    // Probes the IDs from 0 to 999, where null means that there is no such record. The fields are
    // copied out because the next call loads the table anew.
    for (int id = 0; id < 1000; ++id)
        if (const auto* record = Lib::getReflectionByID(id)) records[id] = record->fields;
    return records;
}

class XmlConformanceTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::loadClassTables(); }
    void TearDown() override {
        // The library is static and outlives the test, so what was loaded here would otherwise be
        // there for the next one.
        Lib::clearStaticScenes();
        Lib::clear();
    }
};

}  // namespace

TEST_F(XmlConformanceTest, EveryDataFileIsXml10AndItsCanonicalFormReadsTheSame) {
    std::map<std::string, std::string> original, parsed;
    for (const char* name :
         {"classes.xml", "greest.xml", "sounds.xml", "reflections.xml", "scenes.xml", "objects.xml", "fonts.xml"}) {
        original[name] = platform::embeddedDataFile(name);
        ASSERT_FALSE(original[name].empty()) << name;
        const std::optional<std::string> text = canonical(name, original[name]);
        // The failure has been reported by canonical(), so the test just stops.
        if (!text) return;
        parsed[name] = *text;
    }

    for (const char* name : {"classes.xml", "greest.xml", "sounds.xml"}) {
        SCOPED_TRACE(name);
        Reest before, after;
        before.fromXML(original[name]);
        // A copy, since the prefixes are shared by all registries and have to be compared with
        // what the next reading leaves there.
        const std::vector<std::string> prefixes = MT::prefixes;
        after.fromXML(parsed[name]);
        EXPECT_EQ(recordsOf(after), recordsOf(before));
        EXPECT_EQ(MT::prefixes, prefixes);
    }
    EXPECT_EQ(MT::prefixes.size(), 29u) << "27 prefixes and the empty piece of each of the two line breaks";

    EXPECT_EQ(reflectionsOf(parsed["reflections.xml"]), reflectionsOf(original["reflections.xml"]));

    const Templates before = readLibraries(original["scenes.xml"], original["objects.xml"]);
    // Guards against an empty success: two libraries that read nothing would also be equal.
    EXPECT_TRUE(before.count("scene mainMenu") && before.count("object defaultFader"));
    expectSameTemplates(before, readLibraries(parsed["scenes.xml"], parsed["objects.xml"]));
}

TEST_F(XmlConformanceTest, WrittenLibrariesAreXml10AndReadBackTheSame) {
    Lib::fromXML(platform::embeddedDataFile("scenes.xml"), platform::embeddedDataFile("objects.xml"));
    engine::MScene* menu = Lib::loadScene("mainMenu");
    // Saves the live scene rather than its template, so the written entry shows what the library
    // makes of a loaded object.
    Lib::saveScene(*menu, "menuAsPlayed");
    Lib::disposeObjectAndChildrens(menu);

    // A text field showing two lines, named with bytes that XML 1.0 has no form for.
    auto* label = dynamic_cast<engine::MTextField*>(Lib::loadObject("engine.MTextField"));
    ASSERT_NE(label, nullptr);
    label->setTranslatableText("HAND\nSPASM\r\n\tend");
    // The byte 0x01 is forbidden in XML 1.0 even as a character reference, and 0xFF is not valid
    // UTF-8, so neither can be written as it is.
    label->name = "odd\x01name\xff";
    Lib::saveObject(*label, "label");
    Lib::disposeObjectAndChildrens(label);

    const std::string scenes = Lib::toScenesXML(), objects = Lib::toObjectsXML();
    // Taken from the library before it is cleared for reading back, so these templates still hold
    // the raw bytes of the name.
    Templates expected = entries(scenes);
    ASSERT_TRUE(expected.count("scene menuAsPlayed") && expected.count("object label"));
    // The one expected difference: U+FFFD in place of each of the two bytes.
    for (auto& [field, value] : expected["object label"].fields)
        if (field == "name") value = Value("odd\uFFFDname\uFFFD");
    {
        SCOPED_TRACE("as written");
        expectSameTemplates(expected, readLibraries(scenes, objects));
    }

    const std::optional<std::string> parsedScenes = canonical("the written scenes", scenes);
    const std::optional<std::string> parsedObjects = canonical("the written objects", objects);
    if (!parsedScenes || !parsedObjects) return;
    // The same expectation as for the direct reading, now with xmllint in between, so a text that
    // only the engine's own parser understands would show here.
    expectSameTemplates(expected, readLibraries(*parsedScenes, *parsedObjects));

    auto* readBack = dynamic_cast<engine::MTextField*>(Lib::loadObject("label"));
    ASSERT_NE(readBack, nullptr);
    // A parser turns raw tabs and line breaks in an attribute into spaces, so these come back only
    // when they are written as character references.
    EXPECT_EQ(readBack->translatableID, "HAND\nSPASM\r\n\tend");
    Lib::disposeObjectAndChildrens(readBack);
}
