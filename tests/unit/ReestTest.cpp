/*
 * Exercises the name-to-ID registry: records are added by hand or read from XML, looked up by ID,
 * name or class, and resolved through callbacks that answer for pictures, classes and sounds. A
 * resolving test installs its callbacks first, fills the registry, runs the init call, and only
 * then reads what that call left in the records. IDs and records live in the registry a test
 * builds, but prefixes go to the static MT::prefixes, which outlives it and makes the order of
 * loads matter. The last test loads the embedded registry files and compares them with tables
 * written out here.
 */
#include "engine/reest/Reest.h"

#include <gtest/gtest.h>

#include "ClassIdTable.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/reest/GreestRecord.h"
#include "engine/system/ClassInfo.h"
#include "engine/system/MT.h"
#include "engine/system/Rect.h"
#include "engine/system/StringBuilder.h"
#include "platform/EmbeddedData.h"

using engine::reest::GreestRecord;
using engine::reest::Picture;
using engine::reest::Reest;
using engine::reest::Sound;
using engine::system::ClassInfo;
using engine::system::MT;
using engine::system::Rect;
using platform::PictureBounds;

namespace {

// A registry whose pictures are the given bounds by name; it remembers every name it was asked for.
struct PictureRegistry {
    Reest reest;
    std::map<std::string, PictureBounds> pictures;
    // Names in the order they were asked for, including those that have no picture.
    std::vector<std::string> asked;

    PictureRegistry() {
        // Drops any callbacks the registry starts with, so pictureBounds is the only one it can
        // use.
        reest.resolver = {};
        // The callback holds this object's address, so a PictureRegistry has to stay where it was
        // built: a copy would still write to the lists of the first one.
        reest.resolver.pictureBounds = [this](const std::string& name) -> std::optional<PictureBounds> {
            asked.push_back(name);
            auto it = pictures.find(name);
            if (it == pictures.end()) return std::nullopt;
            return it->second;
        };
    }
};

// Gives the text of a single record, since the builder it is appended to starts empty.
std::string toXML(const GreestRecord& record) {
    engine::system::StringBuilder out;
    record.toXML(out);
    return out.toString();
}

}  // namespace

// ---- registering

TEST(ReestTest, NamesWithoutIdFollowTheHighestIdSeen) {
    Reest r;
    EXPECT_EQ(r.add("first"), 1);
    EXPECT_EQ(r.add("five", 5), 5);
    EXPECT_EQ(r.add("next"), 6);
    // A lower explicit ID does not pull the counter back: 5 and 6 are taken, so after this 2 the
    // next free choice is still 7.
    EXPECT_EQ(r.add("low", 2), 2);
    EXPECT_EQ(r.add("after"), 7);
    EXPECT_EQ(r.add("far", 40), 40);
    // The list has to reach index 40, hence 41 places although only six names are registered.
    EXPECT_GE(r.items.size(), 41u);
    ASSERT_NE(r.getItemByID(40), nullptr);
    EXPECT_EQ(r.getItemByID(40)->className, "far");
    EXPECT_EQ(r.getItemByID(40)->id, 40u);
    EXPECT_EQ(r.getIdByClassName("next"), 6);
}

TEST(ReestTest, RegisteringANameAgainKeepsItsIdAndRecord) {
    Reest r;
    r.add("a", 5);
    const GreestRecord* record = r.getItemByID(5);
    // The ID passed for a name already known is ignored: "a" stays at 5, nothing appears at 9, and
    // the pointer taken above still names the same record.
    EXPECT_EQ(r.add("a", 9), 5);
    EXPECT_EQ(r.add("a"), 5);
    EXPECT_EQ(r.getItemByID(9), nullptr);
    EXPECT_EQ(r.getItemByID(5), record);
    EXPECT_EQ(r.IDs.size(), 1u);
    // This is the next ID to hand out, one above the highest seen; the ignored 9 did not move it.
    EXPECT_EQ(r.latestID, 6);
}

TEST(ReestTest, LookupsOfUnknownNamesAndIds) {
    Reest r;
    r.add("known", 3);
    // Compares addresses: both lookups lead to the same record, not to equal copies.
    EXPECT_EQ(&r.getItemByClassName("known"), r.getItemByID(3));
    // The lookups fail in different ways: a record by name throws, an ID by name gives 0, and a
    // record by ID gives null.
    EXPECT_THROW(r.getItemByClassName("unknown"), std::runtime_error);
    EXPECT_EQ(r.getIdByClassName("unknown"), 0);
    // The only record is at 3, so these are a negative ID, an unused one below it, the one just
    // above it and one far beyond.
    for (int id : {-1, 0, 4, 1000}) EXPECT_EQ(r.getItemByID(id), nullptr) << id;
    EXPECT_THROW(r.add("huge", Reest::MAX_ID + 1), std::runtime_error);
}

// ---- reading a file

TEST(ReestTest, FileRecordsKeepTheirRectangleAndPivot) {
    Reest r;
    // The four records are one with all its numbers, one with none, one whose x is empty, and one
    // without an ID.
    r.fromXML(R"(<item name="textures">
        <item cn="framed" id="4" x="-8" y="2" w="16" h="32" mx="3" my="-1"/>
        <item cn="bare" id="7"/>
        <item cn="blankX" id="8" x="" y="5"/>
        <item cn="auto"/>
      </item>)");
    const GreestRecord* framed = r.getItemByID(4);
    ASSERT_NE(framed, nullptr);
    ASSERT_TRUE(framed->rect);
    EXPECT_EQ(*framed->rect, (Rect{-8, 2, 16, 32}));
    EXPECT_EQ(framed->midX, 3);
    EXPECT_EQ(framed->midY, -1);
    EXPECT_FALSE(r.getItemByID(7)->rect);
    // An empty x leaves the record without a rectangle, even though its y is 5.
    EXPECT_FALSE(r.getItemByID(8)->rect);
    // A record without `id` reads as ID 0.
    ASSERT_NE(r.getItemByID(0), nullptr);
    EXPECT_EQ(r.getItemByID(0)->className, "auto");
}

TEST(ReestTest, MalformedXmlThrows) {
    Reest r;
    // In turn: no text at all, an outer element that is never closed, and an attribute whose quote
    // is never closed.
    for (const char* text : {"", "<item><item cn=\"a\" id=\"1\"></item>", "<item cn=\"a></item>"})
        EXPECT_THROW(r.fromXML(text), std::runtime_error) << text;
}

TEST(ReestTest, PrefixesSplitAtCommasStopsAndLineBreaks) {
    // A comma, a stop and each line break character end a piece, and nothing between two of them
    // still counts as one. A comma followed by both break characters is three separators, so "A_"
    // and "B_" come out with two empty pieces between them.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"A_,B_", {"A_", "B_"}},
        {"A_,&#10;B_", {"A_", "", "B_"}},
        {"A_.B_&#13;C_", {"A_", "B_", "C_"}},
        {"A_,&#13;&#10;B_", {"A_", "", "", "B_"}},
        // A raw line break is a blank to every XML reader.
        {"A_,\nB_", {"A_", " B_"}},
        {"A_,\r\nB_", {"A_", " B_"}},
        {"A_,", {"A_", ""}},
    };
    for (const auto& [value, pieces] : cases) {
        Reest r;
        // The value is pasted in unescaped on purpose: the character references must reach the XML
        // parser, which turns them into real line breaks.
        r.fromXML("<item name=\"textures\" prefixes=\"" + value + "\"/>");
        // The list is static, so equality in each round also shows that a load replaces the pieces
        // of the round before instead of adding to them.
        EXPECT_EQ(MT::prefixes, pieces) << value;
    }
    // A file without `prefixes` leaves the list as it was.
    Reest withoutPrefixes;
    // The expected list is what the last entry of the table left behind, so that entry has to stay
    // last or the check below must change with it.
    withoutPrefixes.fromXML(R"(<item name="textures"><item cn="a" id="1"/></item>)");
    EXPECT_EQ(MT::prefixes, (std::vector<std::string>{"A_", ""}));
}

TEST(ReestTest, RecordsWriteRectangleAttributesOnlyWithARectangle) {
    GreestRecord plain;
    plain.init("a\"&<b", 3);
    // Without a rectangle mx and my are left out too, and the quote, ampersand and less-than sign
    // in the name are escaped.
    EXPECT_EQ(toXML(plain), "\t<item cn=\"a&quot;&amp;&lt;b\" id=\"3\"/>\n");

    GreestRecord framed;
    framed.init("UI_resume", 17);
    framed.rect = Rect{-128, -128, 256, 256};
    EXPECT_EQ(toXML(framed),
              "\t<item cn=\"UI_resume\" id=\"17\" x=\"-128\" y=\"-128\" w=\"256\" h=\"256\" mx=\"0\" my=\"0\"/>\n");

    Reest back;
    // The two written records need a common root to be a readable file. ID 17 comes before 3, so
    // records need not be in ascending order.
    back.fromXML("<item>" + toXML(framed) + toXML(plain) + "</item>");
    ASSERT_TRUE(back.getItemByID(17)->rect);
    EXPECT_EQ(*back.getItemByID(17)->rect, *framed.rect);
    EXPECT_EQ(back.getItemByID(3)->className, plain.className);
}

// ---- resolving

TEST(ReestTest, PicturesWithoutRectangleTakeOneFromTheirBounds) {
    struct Case {
        PictureBounds bounds;
        Rect expected;
    };
    // Sizes become powers of two: 100 goes up to 128 and 20 up to 32, but 71.2, only about a ninth
    // over 64, goes down to 64. On each axis, an offset beyond minus a tenth of that texture size
    // moves the corner to minus half of it: -7 is past -3.2, so y becomes -16, while x stays 0.
    const std::vector<Case> cases{
        {{-50, -25, 100, 50}, {-64, -32, 128, 64}},
        // -11 is left of -0.1 x 100 but not of -0.1 x 128, the texture width.
        {{-11, 0, 100, 50}, {0, 0, 128, 64}},
        {{0, -7, 71.2, 20}, {0, -16, 64, 32}},
    };
    for (const Case& c : cases) {
        // A new registry for each case, because a record that already has a rectangle would keep
        // it.
        PictureRegistry p;
        p.reest.add("Pic_a", 2);
        p.pictures["Pic_a"] = c.bounds;
        p.reest.initTextureRectangleData();
        const GreestRecord* record = p.reest.getItemByID(2);
        ASSERT_TRUE(record->rect);
        EXPECT_EQ(*record->rect, c.expected) << c.bounds.x << "," << c.bounds.y;
        EXPECT_EQ(record->midX, 0);
        EXPECT_EQ(record->midY, 0);
    }
}

TEST(ReestTest, ResolvingPictures) {
    PictureRegistry p;
    p.reest.fromXML(R"(<item>
        <item cn="NoImagePic" id="0" x="0" y="0" w="64" h="32" mx="0" my="0"/>
        <item cn="" id="1"/>
        <item cn="pics:Framed:x" id="2" x="1" y="2" w="4" h="8" mx="5" my="6"/>
        <item cn="Missing" id="3"/>
      </item>)");
    // Bounds exist for ID 0 and for the empty name as well, so if those two stay unresolved it is
    // because they were skipped, not because the lookup failed.
    p.pictures = {{"NoImagePic", {0, 0, 10, 10}}, {"", {0, 0, 10, 10}}, {"pics.Framed:x", {-50, -50, 100, 100}}};
    p.reest.initTextureRectangleData();

    // Only the first colon of a name turns into a stop; the second one stays as it is.
    EXPECT_EQ(p.asked, (std::vector<std::string>{"pics.Framed:x", "Missing"}));
    EXPECT_FALSE(p.reest.getItemByID(0)->resolved());
    EXPECT_EQ(*p.reest.getItemByID(0)->rect, (Rect{0, 0, 64, 32}));
    EXPECT_FALSE(p.reest.getItemByID(1)->resolved());
    EXPECT_FALSE(p.reest.getItemByID(1)->rect);

    const GreestRecord* framed = p.reest.getItemByID(2);
    EXPECT_TRUE(framed->resolved());
    // The rectangle from the file wins over the one the bounds of 100 x 100 would have given.
    EXPECT_EQ(*framed->rect, (Rect{1, 2, 4, 8}));
    EXPECT_EQ(framed->midX, 5);
    EXPECT_EQ(p.reest.getIdByClass(Picture{"pics.Framed:x"}), 2);

    const GreestRecord* missing = p.reest.getItemByID(3);
    EXPECT_FALSE(missing->resolved());
    EXPECT_FALSE(missing->rect);
    // Only the picture that was found enters the reverse table; the missing one and the two
    // skipped ones leave no entry.
    EXPECT_EQ(p.reest.IDsClass.size(), 1u);
}

TEST(ReestTest, ResolvingClassesAndSounds) {
    // Declared before the registry, since the callback refers to it and the resolved record keeps
    // its address.
    ClassInfo scene("engine.MScene", nullptr, nullptr);
    Reest r;
    r.resolver = {};
    r.resolver.classInfo = [&scene](const std::string& name) { return name == scene.name() ? &scene : nullptr; };
    r.resolver.soundExists = [](const std::string& name) { return name == "Snd_click"; };
    r.fromXML(R"(<item>
        <item cn="engine:MScene" id="1"/>
        <item cn="Snd_click" id="2"/>
        <item cn="engine.Gone" id="3"/>
      </item>)");
    r.initClassesData();

    EXPECT_EQ(r.getItemByID(1)->cls(), &scene);
    EXPECT_EQ(r.getIdByClass(&scene), 1);
    EXPECT_TRUE(r.getItemByID(2)->resolved());
    // A sound counts as resolved without having a class, so a null class alone does not mean that
    // resolving failed.
    EXPECT_EQ(r.getItemByID(2)->cls(), nullptr);
    EXPECT_EQ(r.getIdByClass(Sound{"Snd_click"}), 2);
    EXPECT_FALSE(r.getItemByID(3)->resolved());
    ClassInfo other("engine.Gone", nullptr, nullptr);
    // Record 3 has this very name but was not resolved, and the lookup by class does not fall back
    // to comparing names.
    EXPECT_EQ(r.getIdByClass(&other), 0);
}

// ---- the game's registry files

TEST(ReestTest, CommittedRegistryFiles) {
    std::map<int, std::string> classes;
    for (const testing_support::ClassRow& row : testing_support::kClassIds) classes[row.id] = row.name;
    // Sound ID n is entry n - 1.
    const std::vector<std::string> sounds{
        "Snd_achive", "Snd_click", "Snd_over", "Snd_click2", "Snd_coins", "Snd_hit1",
        "Snd_hit2", "Snd_hit3", "Snd_destroy", "Snd_candy", "Mus_show", "Snd_spasm",
        "Snd_spring", "Snd_hit", "Snd_cndJump", "Mus_shop", "Snd_hit_w4", "Snd_hit_w5",
        "Smd_hit_m1", "Mus_dance3", "Mus_dance3_i", "Snd_glass", "Snd_mech", "Snd_bs2",
        "Snd_mag_launch", "Snd_mag_shot", "Snd_quake", "Mus_title", "Mus_title_i", "Snd_hit_s",
        "Snd_hit_s2", "Snd_hit_s3", "Snd_drill", "Snd_vomit1", "Snd_vomit2", "Snd_vomit3",
        "Mus_musbox", "Snd_hit_c1", "Snd_hit_c2", "Snd_hit_c3", "Snd_toilet", "Snd_carCome",
        "Snd_explode", "Snd_rocket", "Snd_bee", "Snd_blob", "Mus_theend", "Snd_beeAttack",
    };
    struct Texture {
        const char* name;
        int id;
        Rect rect;
    };
    const std::vector<Texture> textures{
        {"NoImagePic", 0, {0, 0, 64, 32}},
        {"Pic_button", 3, {0, 0, 64, 128}},
        {"Font_clip", 15, {0, 0, 512, 512}},
        {"UI_resume", 17, {-128, -128, 256, 256}},
        {"Help_hand", 20, {-32, -32, 64, 64}},
        {"Pic_noGived", 21, {-64, -64, 128, 128}},
    };
    // The 27 prefixes, with the empty piece of each line break in the attribute.
    const std::vector<std::string> prefixes{
        "BG_", "BG2_", "W_log_o_", "W_log_e_", "W_axe_o_", "W_axe_e_",
        "W_ham_e_", "W_ham_o_", "SpecArt_1_", "SpecArt_2_", "SpecArt_3_", "SpecArt_4_",
        "", "SpecArt_5_", "SpecArt_6_", "SpecArt_7_", "W_sab_e_", "W_sab_o_",
        "W_bat_o_", "W_bat_e_", "W_drill_o_", "W_drill_e_", "W_gun_o_", "W_gun_e_",
        "Block_nose_", "Block_spec_", "", "Block_eye_", "Block_leg_",
    };

    Reest classRegistry;
    classRegistry.fromXML(platform::embeddedDataFile("classes.xml"));
    // The registry maps names to IDs; turning it round lets one comparison catch missing, extra,
    // renamed and renumbered classes alike.
    std::map<int, std::string> readClasses;
    for (const auto& [name, id] : classRegistry.IDs) readClasses[id] = name;
    EXPECT_EQ(readClasses, classes);

    Reest soundRegistry;
    soundRegistry.fromXML(platform::embeddedDataFile("sounds.xml"));
    // Sounds added after the first ones, under the IDs handed out for them.
    const std::map<int, std::string> laterSounds{
        {60, "Snd_hit_axe1"},   {61, "Snd_hit_axe2"},  {62, "Snd_hit_log1"}, {63, "Snd_hit_log2"},
        {64, "Snd_hit_sab1"},   {65, "Snd_hit_sab2"},  {66, "Snd_gunShot"},  {67, "Snd_combo"},
        {85, "Snd_chestThump"}, {86, "Snd_coinThrow"}, {87, "Snd_coinHit"},  {88, "Snd_jackpot"},
    };
    // With the total fixed at 48 + 12 = 60 and each listed name checked below, an unlisted sound
    // in the file cannot go unnoticed.
    ASSERT_EQ(soundRegistry.IDs.size(), sounds.size() + laterSounds.size());
    for (size_t i = 0; i < sounds.size(); ++i)
        EXPECT_EQ(soundRegistry.getIdByClassName(sounds[i]), static_cast<int>(i + 1)) << sounds[i];
    for (const auto& [id, name] : laterSounds) EXPECT_EQ(soundRegistry.getIdByClassName(name), id) << name;

    // Empties what earlier loads left in the static list, so the check at the end sees only what
    // this file brings.
    MT::prefixes.clear();
    Reest textureRegistry;
    textureRegistry.fromXML(platform::embeddedDataFile("greest.xml"));
    for (const Texture& t : textures) {
        const GreestRecord& record = textureRegistry.getItemByClassName(t.name);
        EXPECT_EQ(static_cast<int>(record.id), t.id) << t.name;
        // Stops the test here if there is no rectangle, because the next line reads through the
        // optional.
        ASSERT_TRUE(record.rect) << t.name;
        EXPECT_EQ(*record.rect, t.rect) << t.name;
        EXPECT_EQ(record.midX, 0) << t.name;
        EXPECT_EQ(record.midY, 0) << t.name;
    }
    EXPECT_EQ(MT::prefixes, prefixes);
}
