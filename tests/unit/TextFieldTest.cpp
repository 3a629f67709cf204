/*
 * Lays out and draws MTextField with two small made-up fonts on a recording device. Most tests set
 * text or layout fields, call draw, and then read the sizes, the triangle count and the vertices
 * of the last layout. Others count uploads and buffers to see when vertices are sent again and
 * where a buffer goes at a scene switch or with a new context. Fonts, layout vertices and the free
 * list are static, so all fields share them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MTextField.h"
#include "engine/reest/Reests.h"
#include "engine/system/ClassRegistry.h"
#include "engine/system/MLocale.h"
#include "engine/system/MT.h"
#include "engine/system/text/MFont.h"
#include "platform/headless/RecordingDevice.h"

using engine::MTextField;
using engine::system::MT;
using engine::system::text::MFont;

namespace {

constexpr uint8_t OPAQUE[4] = {255, 255, 0, 255};

// Font 0 on animation 1: "0" sets h = 0.5; "!" makes a space 0.4 wide; "A" is 0.8 wide, "B" 0.4 and "ñ" 0.8.
// Font 1 has "0" and "!" only.
const char* FONTS =
    "<fonts>"
    "<font id=\"0\" texture=\"1\">"
    "<c id=\"48\" l=\"0\" r=\"0.1\" t=\"0\" b=\"0.125\"/>"
    "<c id=\"33\" l=\"0.1\" r=\"0.15\" t=\"0\" b=\"0.125\"/>"
    "<c id=\"65\" l=\"0.2\" r=\"0.3\" t=\"0\" b=\"0.125\"/>"
    "<c id=\"66\" l=\"0.3\" r=\"0.35\" t=\"0\" b=\"0.125\"/>"
    "<c id=\"241\" l=\"0.4\" r=\"0.5\" t=\"0\" b=\"0.125\"/>"
    "</font>"
    "<font id=\"1\" texture=\"1\">"
    "<c id=\"48\" l=\"0\" r=\"0.1\" t=\"0\" b=\"0.25\"/>"
    "<c id=\"33\" l=\"0.1\" r=\"0.15\" t=\"0\" b=\"0.25\"/>"
    "</font>"
    "</fonts>";

class TextFieldTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    engine::MEngine engine{host};
    platform::RecordingDevice gpu{820, 480};
    engine::MDisplayObjectContainer root;
    MTextField field;

    void SetUp() override {
        platform::StaticPictureSource::Picture picture{{0, 0, 64, 64}, {}, {}};
        picture.frames.push_back(platform::StaticPictureSource::solidFrame(64, 64, 0, 0, OPAQUE));
        host.pictureSource.set("Pic_font", picture);
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_font\" id=\"1\"/></item>");
        engine::reest::Reests::greest.initTextureRectangleData();
        engine::Context::init(gpu);
        MT::initAll();
        MFont::fromXML(FONTS);
        MTextField::resetFonts();

        root.newPreConstruction();
        root.recalcGlobals();
        field.newPreConstruction();
        field.space = 0.1;
        field.x = 410;
        field.y = 240;
        root.addChild(&field);
    }

    // Globals come first, since render draws with them; both steps together stand for one frame of
    // a single field.
    void draw(MTextField& f) {
        f.recalcGlobals();
        f.render();
    }

    // The x of the vertices of every glyph, in font units.
    static std::vector<float> glyphXs(const MTextField& f) {
        // A glyph is two triangles but four vertices, hence triangleCount() * 2. Each vertex takes
        // four floats with x first. The layout array belongs to no particular field, so this must
        // be read right after the field in question was laid out.
        std::vector<float> xs;
        for (int v = 0; v < f.triangleCount() * 2; ++v) xs.push_back(MTextField::layoutVertices()[v * 4]);
        return xs;
    }
};

}  // namespace

TEST_F(TextFieldTest, LinesAlignAtTheirLeftEndMiddleOrRightEnd) {
    struct Case {
        int align;
        float left;  // of "A", font units
        double fieldWidth;
    };
    // "AB": pen 0.8 + 0.1 + 0.4 + 0.1; the aligned width drops the last spacing.
    const Case cases[] = {{MTextField::LEFT, 0, 1.4 * 48},
                          {MTextField::CENTER, -0.65f, 1.3 * 48},
                          {MTextField::RIGHT, -1.3f, 1.3 * 48},
                          {7, -0.65f, 1.3 * 48}};
    field.setText("AB");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        field.align = c.align;
        draw(field);
        ASSERT_EQ(field.triangleCount(), 4);
        const std::vector<float> xs = glyphXs(field);
        EXPECT_NEAR(xs.front(), c.left, 1e-6);
        EXPECT_NEAR(xs.back(), c.left + 1.3f, 1e-6);  // right edge of "B"
        EXPECT_NEAR(field.fieldWidth, c.fieldWidth, 1e-9);
        EXPECT_NEAR(field.fullHeight, (2 * 0.5 + 0.1) * 24, 1e-9);
        // The draw has just set the width, so the extents have to be worked out again: 1.3 * 48 =
        // 62.4 gives 31.2 when centred.
        field.recalcGlobals();
        EXPECT_NEAR(field.w_Global, field.fieldWidth / 2, 1e-9);
    }
}

TEST_F(TextFieldTest, CarriageReturnAndLineFeedEachEndALine) {
    field.setText("A\r\nB");
    draw(field);
    ASSERT_EQ(field.triangleCount(), 4);
    const float* v = MTextField::layoutVertices();
    EXPECT_FLOAT_EQ(v[1], -0.5f);               // top of "A": first line centred on 0
    // A line takes 2 * 0.5 + 0.1 = 1.1 units. "\r" and "\n" leave an empty line between the
    // letters, so "B" starts at 2.2 - 0.5 = 1.7. Its vertices begin at float 16, after the four of
    // "A".
    EXPECT_FLOAT_EQ(v[16 + 1], 2 * 1.1f - 0.5f);  // top of "B", two lines further down
    EXPECT_NEAR(field.fullHeight, 3 * 1.1 * 24, 1e-9);
}

TEST_F(TextFieldTest, AtMost48GlyphsCountedInCodeUnitsWithoutSpacesOrUnknownCharacters) {
    struct Case {
        std::string text;
        int glyphs;
    };
    // 45 letters and 5 spaces make 50 characters, so this text would be cut short if spaces
    // counted towards the 48.
    std::string fortyFiveAndSpaces;
    for (int i = 0; i < 45; ++i) fortyFiveAndSpaces += i % 9 == 0 ? "A " : "A";
    // 60 characters but 120 bytes in UTF-8: counting bytes would stop after 24 glyphs.
    std::string sixtyTildes;
    for (int i = 0; i < 60; ++i) sixtyTildes += "ñ";
    const Case cases[] = {
        {std::string(60, 'A'), 48},
        {fortyFiveAndSpaces, 45},
        {sixtyTildes, 48},
        {"AzB", 2},  // no glyph for "z"
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        field.setText(c.text);
        draw(field);
        EXPECT_EQ(field.triangleCount(), 2 * c.glyphs);
    }
}

TEST_F(TextFieldTest, ASpaceAdvancesByTheExclamationMarkWithoutSpacing) {
    field.align = MTextField::LEFT;
    field.setText("A B");
    draw(field);
    // "A" 0.8 + spacing 0.1, the space 0.4.
    EXPECT_NEAR(glyphXs(field)[4], 1.3f, 1e-6);
    field.space = 0;
    draw(field);
    EXPECT_NEAR(glyphXs(field)[4], 1.2f, 1e-6);
}

TEST_F(TextFieldTest, TheFontNumberPastTheLastSelectsTheLast) {
    field.font = 5;
    field.setText("0");
    draw(field);
    EXPECT_EQ(field.currentFont, &MFont::fonts[1]);
    // Font 1 has a "0" twice as tall as font 0, so h is 1.0 here and the height 2.1 * 24 = 50.4.
    EXPECT_NEAR(field.fullHeight, (2 * 1.0 + 0.1) * 24, 1e-9);
}

TEST_F(TextFieldTest, VerticesAreUploadedOnlyWhenTextOrLayoutChange) {
    field.setText("A0");
    draw(field);
    // The first draw has uploaded already. Position, rotation, colour and opacity are not part of
    // the vertices, and setting an equal text is no change, so the count must stay here.
    const long uploads = gpu.counters().uploads;
    field.x = 100;
    field.r = 1;
    field.colR = 0.5;
    field.alpha = 0.3;
    draw(field);
    field.setText("A0");
    draw(field);
    EXPECT_EQ(gpu.counters().uploads, uploads);

    int expected = static_cast<int>(uploads);
    // The unary plus turns each lambda into a plain function pointer; without it the four would
    // have different types and could not share one list. Every change must cost exactly one
    // upload, so changes are drawn one by one.
    for (auto change : {+[](MTextField& f) { f.setText("0A"); }, +[](MTextField& f) { f.align = MTextField::LEFT; },
                        +[](MTextField& f) { f.space = 0.2; }, +[](MTextField& f) { f.font = 1; }}) {
        change(field);
        draw(field);
        EXPECT_EQ(gpu.counters().uploads, ++expected);
    }
}

TEST_F(TextFieldTest, BuffersGoBackToTheFreeListAtASceneSwitchAndAreReused) {
    MTextField second;
    second.newPreConstruction();
    root.addChild(&second);
    field.setText("A");
    second.setText("B");
    draw(field);
    draw(second);
    EXPECT_EQ(gpu.liveBuffers(), 2u + 5u);  // the two fields' and the renderer's own five

    // The buffers are handed over, not deleted: both wait in the free list while the fields hold
    // none, and the later draws take them back without raising the live count above 7.
    MTextField::onSceneHide();
    EXPECT_EQ(MTextField::freeBufferCount(), 2u);
    EXPECT_FALSE(field.hasVertexBuffer());
    const long uploads = gpu.counters().uploads;
    draw(field);
    draw(second);
    EXPECT_EQ(MTextField::freeBufferCount(), 0u);
    EXPECT_EQ(gpu.liveBuffers(), 7u);
    // A field may get the buffer that held the other one's text, so unchanged text must still be
    // uploaded.
    EXPECT_EQ(gpu.counters().uploads, uploads + 2) << "a borrowed buffer is filled again";

    // Reuse through the pool gives the buffer back as well.
    second.newPreConstruction();
    EXPECT_EQ(MTextField::freeBufferCount(), 1u);
    second.remove();
}

TEST_F(TextFieldTest, ANewContextDropsEveryBuffer) {
    field.setText("A");
    draw(field);
    // This puts the buffer of "A" in the free list, where the draw of the second field picks it
    // up. It is therefore in use when the context is set up again.
    MTextField::onSceneHide();
    MTextField other;
    other.newPreConstruction();
    root.addChild(&other);
    other.setText("B");
    draw(other);
    engine::Context::init(gpu);
    EXPECT_EQ(MTextField::freeBufferCount(), 0u);
    EXPECT_FALSE(other.hasVertexBuffer());
    // Just the renderer's own five are left; the field gets a new buffer at its next draw and lays
    // its text out again.
    EXPECT_EQ(gpu.liveBuffers(), 5u);
    draw(other);
    EXPECT_TRUE(other.hasVertexBuffer());
    EXPECT_EQ(other.triangleCount(), 2);
}

TEST_F(TextFieldTest, TranslatableIdShowsTheTableTextOrTheKey) {
    // In this table a "#" line names the key and the lines up to the next "#" are its text.
    engine::system::MLocale::init(host, "#L_A_N_G#: default\n#TITLE\nPiñata\n#\n");
    field.setTranslatableText("TITLE");
    EXPECT_EQ(field.getText(), "Piñata");
    field.setText("by code");
    field.setTranslatableText("TITLE");
    EXPECT_EQ(field.getText(), "by code") << "the same key keeps what code set";
    // A key the table lacks is shown as it stands.
    field.setTranslatableText("223,234,234");
    EXPECT_EQ(field.getText(), "223,234,234");

    // The data sets it through the field table, and the state dump reads the text back.
    const auto* cls = engine::system::ClassRegistry::get<MTextField>();
    ASSERT_NE(cls, nullptr);
    // The key set last was a different one, so "TITLE" counts as a change and the text is looked
    // up again.
    cls->field("translatableID")->set(field, engine::system::Value(std::string("TITLE")));
    EXPECT_EQ(cls->field("text")->get(field).toText(), "Piñata");
}
