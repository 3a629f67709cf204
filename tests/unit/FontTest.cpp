/*
 * Checks how font XML becomes the static table MFont::fonts, where a font's id is its index. The
 * fixture registers one solid picture as animation 7, so a font can find a real texture, and the
 * tests parse small texts against it. The last test runs over the embedded font file and checks
 * the geometry that text drawing relies on. Since the table is static, each test begins by filling
 * it anew.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "FakeHost.h"
#include "engine/Context.h"
#include "engine/MEngine.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "engine/system/text/MFont.h"
#include "platform/EmbeddedData.h"

using engine::system::MT;
using engine::system::text::MFont;

namespace {

constexpr uint8_t OPAQUE[4] = {255, 0, 0, 255};

class FontTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    engine::MEngine engine{host};

    // The picture has to be in the host's source and in the table under id 7 before the rectangle
    // data is read, and the device context has to exist before MT builds its animations.
    void SetUp() override {
        platform::StaticPictureSource::Picture picture{{0, 0, 64, 64}, {}, {}};
        picture.frames.push_back(platform::StaticPictureSource::solidFrame(64, 64, 0, 0, OPAQUE));
        host.pictureSource.set("Pic_font", picture);
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_font\" id=\"7\"/></item>");
        engine::reest::Reests::greest.initTextureRectangleData();
        engine::Context::init(host.gpuDevice);
        MT::initAll();
    }
};

}  // namespace

TEST_F(FontTest, FontsAreReadByNumberWithTheirFrameGlyphsAndHeight) {
    MFont::fromXML(
        "<fonts>"
        "<font id=\"2\" texture=\"7\">"
        "<c id=\"48\" l=\"0.25\" r=\"0.375\" t=\"0.5\" b=\"0.625\"/>"
        "<c id=\"241\" l=\"0\" r=\"0.1\" t=\"0\" b=\"0.2\"/>"
        "</font>"
        "<font id=\"0\" texture=\"99\"><c id=\"33\" l=\"0\" r=\"0.1\" t=\"0\" b=\"0.2\"/></font>"
        "</fonts>");
    // Ids 2 and 0 make three entries: the gap at index 1 is filled with a font that has no glyphs.
    ASSERT_EQ(MFont::fonts.size(), 3u);
    const MFont& font = MFont::fonts[2];
    EXPECT_EQ(font.textureID, 7);
    EXPECT_EQ(font.texture, MT::getAnim(7)->front());
    // The height is four times the cell height of code 48, the digit 0: (0.625 - 0.5) x 4 = 0.5.
    EXPECT_DOUBLE_EQ(font.height, 0.5);
    ASSERT_NE(font.charData(241), nullptr);
    EXPECT_DOUBLE_EQ(font.charData(241)->b, 0.2);
    EXPECT_EQ(font.charData(65), nullptr);

    // No picture behind the animation and no "0": the font has no texture and no height.
    EXPECT_EQ(MFont::fonts[0].texture, nullptr);
    EXPECT_DOUBLE_EQ(MFont::fonts[0].height, 0);
    EXPECT_TRUE(MFont::fonts[1].chars.empty());
}

TEST_F(FontTest, ABrokenFileThrowsAndKeepsTheTableAnEmptyOneHasNoFonts) {
    MFont::fromXML("<fonts><font id=\"0\" texture=\"7\"/></fonts>");
    // An unclosed root, a wrong root and a text that is no XML. The one font loaded before must
    // survive all three, so a failed parse may not clear the table first.
    for (const char* broken : {"<fonts>", "<glyphs/>", "\x01"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(MFont::fromXML(broken), std::runtime_error);
        EXPECT_EQ(MFont::fonts.size(), 1u);
    }
    // A missing file reads as an empty text: no fonts, and text fields show nothing.
    MFont::fromXML("");
    EXPECT_TRUE(MFont::fonts.empty());
}

TEST_F(FontTest, TheBuiltInFontsCoverTheTextTable) {
    MFont::fromXML(platform::embeddedDataFile("fonts.xml"));
    ASSERT_EQ(MFont::fonts.size(), 2u);
    EXPECT_EQ(MFont::fonts[0].textureID, 15);
    for (const MFont& font : MFont::fonts) {
        for (uint32_t code : {33u, 48u, 65u, 122u, 126u, 241u}) EXPECT_NE(font.charData(code), nullptr) << code;
        EXPECT_GT(font.height, 0);
        for (const auto& [code, c] : font.chars) {
            EXPECT_TRUE(0 <= c.l && c.l < c.r && c.r <= 1 && 0 <= c.t && c.t < c.b && c.b <= 1) << code;
            // Every glyph quad is drawn with the height of "0", so all cells share it.
            EXPECT_DOUBLE_EQ((c.b - c.t) * 4, font.height) << code;
            for (const auto& [other, o] : font.chars) {
                if (other == code) continue;
                // The comparisons are strict, so cells that merely share an edge count as
                // overlapping; neighbours need a gap between them.
                const bool apart = c.r < o.l || o.r < c.l || c.b < o.t || o.b < c.t;
                EXPECT_TRUE(apart) << code << " overlaps " << other;
            }
        }
    }
}
