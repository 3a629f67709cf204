/*
 * Runs the picbake program on an SVG fixture and reads its output back through BakedPictureSource,
 * so baker and reader are tested together. A bake writes one JSON per picture and a PNG for every
 * frame at scales 1 and 2, and the source answers with frames, bounds, marks and pixels. Each test
 * bakes into its own temporary folder before it asks the source for anything. Some then damage the
 * files to see at which call an error appears.
 */
#include "platform/BakedPictureSource.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolder.h"

using platform::BakedBitmap;
using platform::BakedPicture;
using platform::BakedPictureSource;
namespace fs = std::filesystem;

namespace {

const std::string FIXTURE = std::string(PP_FIXTURES) + "/pictures/Fixture_blink.svg";

// A file that cannot be opened reads as an empty string, so a missing file shows up as a
// difference in the comparisons below.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PlatformBakedPicturesTest : public ::testing::Test {
protected:
    // picbake's exit code; its standard error lands in `bakeErrors`.
    int bake(const fs::path& out, const std::string& svg) {
        // The command goes through a shell: single quotes keep paths with spaces whole, so a path
        // must not contain a single quote itself.
        const fs::path errors = folder / "stderr.txt";
        std::string command = std::string("'") + PP_PICBAKE + "' --out '" + out.string() + "' '" + svg + "' 2>'" +
                              errors.string() + "'";
        int status = std::system(command.c_str());
        bakeErrors = readBytes(errors);
        // std::system gives a wait status rather than an exit code. A shell that did not exit
        // normally counts as -1, so it can never pass for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void bakeFixture() { ASSERT_EQ(bake(folder / "baked", FIXTURE), 0) << bakeErrors; }

    // The pixel under a design point of a frame baked at `scale`.
    std::vector<int> pixelAt(const BakedPictureSource& source, int frame, int scale, double x, double y) {
        const BakedBitmap& bitmap = source.picture("Fixture_blink")->frames[frame].bitmap(scale);
        std::vector<uint8_t> rgba = source.pixels("Fixture_blink", frame, scale);
        // The offset is the design position of the bitmap's corner, and `scale` is pixels per
        // design unit. For x = -14.25 with offset -16.5 at scale 2 this gives 2.25 * 2 = 4.5, so
        // column 4. floor matters left of the bitmap: a plain cast would turn -0.5 into column 0
        // and slip past the range check.
        int column = static_cast<int>(std::floor((x - bitmap.offsetX) * scale));
        int row = static_cast<int>(std::floor((y - bitmap.offsetY) * scale));
        if (column < 0 || column >= bitmap.width || row < 0 || row >= bitmap.height) {
            ADD_FAILURE() << "design point " << x << ", " << y << " lies outside the bitmap";
            return {};
        }
        // Rows follow each other without padding, four bytes per pixel. Widening to size_t first
        // keeps the multiplication out of int.
        const uint8_t* p = rgba.data() + (static_cast<size_t>(row) * bitmap.width + column) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    testing_support::TempFolder temp{"pp-pictures"};
    // Members are initialised in the order of their declaration, so `temp` has to stand before
    // `folder`.
    const fs::path folder = temp.path();
    std::string bakeErrors;
};

void expectBounds(const platform::PictureBounds& actual, const platform::PictureBounds& expected) {
    EXPECT_DOUBLE_EQ(actual.x, expected.x);
    EXPECT_DOUBLE_EQ(actual.y, expected.y);
    EXPECT_DOUBLE_EQ(actual.width, expected.width);
    EXPECT_DOUBLE_EQ(actual.height, expected.height);
}

}  // namespace

TEST_F(PlatformBakedPicturesTest, FramesMarksAndBoundsComeFromTheSvg) {
    bakeFixture();
    BakedPictureSource source((folder / "baked").string());
    const BakedPicture* picture = source.picture("Fixture_blink");
    ASSERT_NE(picture, nullptr);

    ASSERT_EQ(picture->frameCount(), 2);
    // Frames count from 0, so the loop starts at the second one.
    EXPECT_EQ(picture->loopFrame, 1);
    // The bar outside the frames belongs to both; the frames reach left and down differently;
    // neither mark counts, though each lies outside what its frame draws.
    expectBounds(picture->frames[0].bounds, {-16, -10, 26, 14});
    expectBounds(picture->frames[1].bounds, {-10, -10, 26, 18});
    // The picture's bounds are the union of its frames: left -16 from the first, right 16 from the
    // second, top -10 and bottom 8, which makes 32 by 18.
    expectBounds(*source.bounds("Fixture_blink"), {-16, -10, 32, 18});

    // The mark's box centre in document space, through its group's move; only its own frame has it.
    ASSERT_EQ(picture->frames[0].marks.count("point_tip"), 1u);
    EXPECT_NEAR(picture->frames[0].marks.at("point_tip").x, 12, 0.01);
    EXPECT_NEAR(picture->frames[0].marks.at("point_tip").y, -3, 0.01);
    EXPECT_TRUE(picture->frames[1].marks.empty());
}

TEST_F(PlatformBakedPicturesTest, BitmapsAreCroppedToTheDrawnPixelsWithAOnePixelMargin) {
    bakeFixture();
    BakedPictureSource source((folder / "baked").string());
    const BakedPicture& picture = *source.picture("Fixture_blink");
    // The sizes also show that neither mark was drawn.
    struct Case {
        int frame, scale, width, height;
        double offsetX, offsetY;
    };
    // Each size is the frame's bounds times the scale plus one pixel on every side. Frame 0
    // measures 26 by 14, giving 28 by 16 at scale 1 and 54 by 30 at scale 2. The margin is one
    // pixel, not one design unit, so at scale 2 the offset moves by only 0.5, from -16 to -16.5.
    const Case cases[] = {
        {0, 1, 28, 16, -17, -11},
        {0, 2, 54, 30, -16.5, -10.5},
        {1, 1, 28, 20, -11, -11},
        {1, 2, 54, 38, -10.5, -10.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame) + " scale " + std::to_string(c.scale));
        const BakedBitmap& bitmap = picture.frames[c.frame].bitmap(c.scale);
        EXPECT_EQ(bitmap.width, c.width);
        EXPECT_EQ(bitmap.height, c.height);
        EXPECT_DOUBLE_EQ(bitmap.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(bitmap.offsetY, c.offsetY);

        std::vector<uint8_t> rgba = source.pixels("Fixture_blink", c.frame, c.scale);
        ASSERT_EQ(rgba.size(), static_cast<size_t>(c.width) * c.height * 4);
        // The outermost ring of pixels must be fully transparent, and the ring just inside it must
        // hold something drawn. Together they show that the margin is there and that it is not
        // wider than one pixel.
        bool borderClear = true;
        bool innerRingDrawn = false;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                uint8_t alpha = rgba[(static_cast<size_t>(y) * c.width + x) * 4 + 3];
                bool border = x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1;
                bool innerRing = !border && (x == 1 || y == 1 || x == c.width - 2 || y == c.height - 2);
                if (border && alpha != 0) borderClear = false;
                if (innerRing && alpha != 0) innerRingDrawn = true;
            }
        }
        EXPECT_TRUE(borderClear);
        EXPECT_TRUE(innerRingDrawn);
    }
}

TEST_F(PlatformBakedPicturesTest, PixelsArePremultipliedRgbaAtBothScales) {
    bakeFixture();
    BakedPictureSource source((folder / "baked").string());
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // The points end in .25 so that they fall inside a pixel at both scales and never on the
        // edge between two.
        EXPECT_EQ(pixelAt(source, 0, scale, -14.25, 2.25), (std::vector<int>{0, 255, 0, 255}));
        // The shared bar drawn in frame 2 as well.
        EXPECT_EQ(pixelAt(source, 1, scale, 0.25, -8.25), (std::vector<int>{255, 0, 0, 255}));
        // Half-covering blue keeps its colour multiplied by its alpha.
        std::vector<int> halfBlue = pixelAt(source, 1, scale, 14.25, 6.25);
        // pixelAt gives an empty vector for a point outside the bitmap, so the size is checked
        // before indexing.
        ASSERT_EQ(halfBlue.size(), 4u);
        EXPECT_EQ(halfBlue[0], 0);
        EXPECT_EQ(halfBlue[1], 0);
        EXPECT_NEAR(halfBlue[2], 128, 1);
        // Full blue multiplied by its alpha equals the alpha; without premultiplying, blue would
        // be 255.
        EXPECT_EQ(halfBlue[2], halfBlue[3]);
    }
}

TEST_F(PlatformBakedPicturesTest, BakingTwiceGivesTheSameBytes) {
    ASSERT_EQ(bake(folder / "first", FIXTURE), 0) << bakeErrors;
    ASSERT_EQ(bake(folder / "second", FIXTURE), 0) << bakeErrors;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder / "first")) {
        std::string name = entry.path().filename().string();
        names.push_back(name);
        EXPECT_EQ(readBytes(entry.path()), readBytes(folder / "second" / name)) << name;
    }
    EXPECT_EQ(names.size(), 5u);  // the JSON and two frames at two scales
    // The loop above only visits files of the first folder, so this count is what reveals an extra
    // file in the second.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "second"), fs::directory_iterator()), 5);
}

TEST_F(PlatformBakedPicturesTest, BakerFailsNamingTheFileAndLibrsvgsReasonAndDropsTheOldJson) {
    const fs::path broken = folder / "Broken_pic.svg";
    fs::copy_file(FIXTURE, broken);
    // A good bake comes first so that a JSON exists for the failing one to remove. Otherwise its
    // absence at the end would prove nothing.
    ASSERT_EQ(bake(folder / "baked", broken.string()), 0) << bakeErrors;
    ASSERT_TRUE(fs::exists(folder / "baked" / "Broken_pic.json"));

    // The SVG breaks off inside a tag. The temporary stream closes at the end of the statement, so
    // the baker sees the complete text.
    std::ofstream(broken, std::ios::trunc) << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect";
    EXPECT_NE(bake(folder / "baked", broken.string()), 0);
    EXPECT_NE(bakeErrors.find(broken.string()), std::string::npos) << bakeErrors;
    EXPECT_NE(bakeErrors.find("Premature end of data"), std::string::npos) << bakeErrors;
    EXPECT_FALSE(fs::exists(folder / "baked" / "Broken_pic.json"));
}

TEST_F(PlatformBakedPicturesTest, MissingNamesAreNoneAndBrokenFilesThrow) {
    bakeFixture();
    const fs::path baked = folder / "baked";
    BakedPictureSource source(baked.string());
    // The last name does lead to a baked picture, by way of the parent folder, and must still
    // count as missing.
    for (const char* name : {"Pic_nothing", "", "../baked/Fixture_blink"}) {
        EXPECT_EQ(source.picture(name), nullptr) << name;
        EXPECT_FALSE(source.bounds(name).has_value()) << name;
    }
    // Asking for something that does not exist is the caller's error and has its own exception
    // types: frames 0 and 1 exist, and so do scales 1 and 2. Damaged files raise runtime_error
    // instead, which shares no base with these below std::exception.
    EXPECT_THROW(source.pixels("Pic_nothing", 0, 1), std::out_of_range);
    EXPECT_THROW(source.pixels("Fixture_blink", 2, 1), std::out_of_range);
    EXPECT_THROW(source.pixels("Fixture_blink", 0, 3), std::invalid_argument);

    // The files are damaged after the source was created, so the errors must come from the call
    // that needs the file, not from the constructor.
    std::ofstream(baked / "Pic_truncated.json") << "{\"version\": 1, \"frames\": [";
    fs::remove(baked / "Fixture_blink.1@2x.png");
    try {
        source.bounds("Pic_truncated");
        // Reached only if nothing was thrown. EXPECT_THROW would not do here, as the message is
        // checked too.
        ADD_FAILURE() << "a truncated JSON reads";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Pic_truncated.json"), std::string::npos) << error.what();
    }
    EXPECT_THROW(source.pixels("Fixture_blink", 1, 2), std::runtime_error);
}

TEST_F(PlatformBakedPicturesTest, DecodingAheadGivesTheSamePixelsAndEachErrorAtTheCallThatAsks) {
    bakeFixture();
    const fs::path baked = folder / "baked";
    BakedPictureSource plain(baked.string());
    // These pixels, decoded without any preparation, are the reference for the rest of the test.
    const std::vector<std::vector<uint8_t>> expected = {plain.pixels("Fixture_blink", 0, 2),
                                                        plain.pixels("Fixture_blink", 1, 2)};

    BakedPictureSource ahead(baked.string());
    // An unknown name in the list raises nothing here and does not hold up the names after it; the
    // error waits for the pixels call further down.
    ahead.decodeAhead({"Pic_nothing", "Fixture_blink"}, 2);
    for (int frame : {0, 1}) EXPECT_EQ(ahead.pixels("Fixture_blink", frame, 2), expected[frame]) << frame;
    // Taken once; asked again, the frame decodes from its file.
    EXPECT_EQ(ahead.pixels("Fixture_blink", 0, 2), expected[0]);
    EXPECT_THROW(ahead.pixels("Pic_nothing", 0, 2), std::out_of_range);
    // Ended early, with nothing taken.
    ahead.decodeAhead({"Fixture_blink"}, 1);
    ahead.dropAhead();

    // Asked out of order.
    std::vector<std::string> copies;
    // Only the JSON is copied. The pixels are found all the same, because the copied JSON still
    // leads to the PNG files of Fixture_blink.
    for (int i = 0; i < 20; ++i) {
        copies.push_back("Fixture_copy" + std::to_string(i));
        fs::copy_file(baked / "Fixture_blink.json", baked / (copies.back() + ".json"));
    }
    ahead.decodeAhead(copies, 2);
    // Twenty copies with two frames each make 40 bitmaps, and the very last is asked for first.
    // The second request then goes back to the first copy.
    EXPECT_EQ(ahead.pixels(copies.back(), 1, 2), expected[1]);
    EXPECT_EQ(ahead.pixels(copies.front(), 0, 2), expected[0]);
    ahead.dropAhead();

    std::ofstream(baked / "Fixture_blink.0@2x.png", std::ios::trunc) << "not a png";
    BakedPictureSource broken(baked.string());
    // Decoding ahead meets the broken PNG, but its error belongs to frame 0 alone: it must come
    // out of the call for that frame, and frame 1 must still give its pixels.
    broken.decodeAhead({"Fixture_blink"}, 2);
    try {
        broken.pixels("Fixture_blink", 0, 2);
        ADD_FAILURE() << "a broken PNG decodes";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Fixture_blink.0@2x.png"), std::string::npos) << error.what();
    }
    EXPECT_EQ(broken.pixels("Fixture_blink", 1, 2), expected[1]);
}
