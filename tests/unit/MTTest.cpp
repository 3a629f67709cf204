/*
 * Checks how texture registry rows and the host's pictures become animation frames backed by
 * device textures. A test puts pictures into the fake host, loads rows into Reests::greest, runs
 * MT::initAll and then compares what MT::getAnim returns with the textures the device recorded.
 * The registry, the context pointer and the size multipliers are static and outlive a test, so
 * SetUp resets the last two and each test loads its own rows. The order is fixed: context first,
 * then registry, then initAll.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "engine/Context.h"
#include "engine/MEngine.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/headless/RecordingDevice.h"

using engine::Context;
using engine::FrameList;
using engine::MEngine;
using engine::MTexture;
using engine::reest::Reests;
using engine::system::MT;
using platform::StaticPictureSource;

namespace {

// Keeps what was uploaded into each texture.
class CapturingDevice : public platform::RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    struct Texture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };
    // Keyed by the id the base class hands out. Nothing here erases an entry, so presence in the
    // map doesn't mean the texture is still live; liveTextures() answers that.
    std::map<platform::TextureId, Texture> textures;

    platform::TextureId createTexture(int width, int height) override {
        platform::TextureId id = RecordingDevice::createTexture(width, height);
        textures[id] = {width, height, {}};
        return id;
    }
    // The upload passes only a pointer, so the byte count comes from the size noted at creation:
    // 64 x 64 texels read 16384 bytes, and the caller's buffer must hold that many. An id that was
    // never created makes at() throw.
    void uploadTexture(platform::TextureId texture, const uint8_t* rgba) override {
        Texture& t = textures.at(texture);
        t.rgba.assign(rgba, rgba + static_cast<size_t>(t.width) * t.height * 4);
        RecordingDevice::uploadTexture(texture, rgba);
    }
};

constexpr uint8_t OPAQUE[4] = {200, 100, 50, 255};

class MTTest : public ::testing::Test {
protected:
    testing_support::FakeHost host;
    MEngine engine{host};
    CapturingDevice gpu{820, 480};

    // The first test raises sizeMultiplierY to 1.75, which would otherwise carry over into the
    // next test. The last test sets the context to null, so it has to be set again here before
    // anything is built.
    void SetUp() override {
        MEngine::sizeMultiplierX = MEngine::sizeMultiplierY = 1;
        Context::init(gpu);
    }

    // The texture registry of the given rows, resolved against the host's pictures.
    void loadRegistry(const std::string& rows, const std::string& prefixes = "") {
        // The prefixes go into the XML as they are, so a caller escapes special characters itself,
        // as with &#10; for a line break. With no prefixes the attribute is left out altogether.
        const std::string attribute = prefixes.empty() ? "" : " prefixes=\"" + prefixes + "\"";
        Reests::greest.fromXML("<item name=\"textures\"" + attribute + ">" + rows + "</item>");
        Reests::greest.initTextureRectangleData();
    }

    // The frames are identical, so tests using this helper can tell them apart only by object or
    // texture id, not by content. A frame named by loopFrame is a marker and doesn't reach the
    // built animation.
    void addSolidPicture(const std::string& name, int frames, std::optional<int> loopFrame = {}) {
        StaticPictureSource::Picture picture{{0, 0, 4, 4}, {}, loopFrame};
        for (int i = 0; i < frames; ++i) picture.frames.push_back(StaticPictureSource::solidFrame(4, 4, 0, 0, OPAQUE));
        host.pictureSource.set(name, picture);
    }
};

// A 4 x 4 unit picture around its origin whose only drawn pixel covers the unit square right-down of the origin.
StaticPictureSource::Picture dotPicture() {
    StaticPictureSource::Frame frame;
    // Both bitmaps show the same 4 x 4 units, at one and at two texels per unit. The offset of -2
    // is in units, so it is the same for both. The dot starts at texel 2 * scale, which is the
    // origin: texel 2 at single size, and texels 4 and 5 at double size.
    for (int scale = 1; scale <= 2; ++scale) {
        platform::PictureBitmap& b = frame.bitmaps[scale - 1];
        b.width = b.height = 4 * scale;
        b.offsetX = b.offsetY = -2;
        b.rgba.assign(static_cast<size_t>(b.width) * b.height * 4, 0);
        for (int y = 2 * scale; y < 3 * scale; ++y)
            for (int x = 2 * scale; x < 3 * scale; ++x)
                for (int c = 0; c < 4; ++c) b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + c] = 255;
    }
    // The first mark should come out as a point called "tip"; the second lacks the point_ prefix
    // and has to be dropped.
    frame.marks["point_tip"] = {10, 6};
    frame.marks["other"] = {1, 1};
    return {{-2, -2, 4, 4}, {frame}, {}};
}

}  // namespace

// Builds the same dot picture under different rectangles and scales, then compares every texel, so
// a shifted, repeated or missing dot fails.
TEST_F(MTTest, TheRegistryRectangleDecidesWhereThePictureLandsInItsTexture) {
    struct Case {
        const char* rect;
        double screenScale;
        int textureSide, textureHeight;
        // Half the texture's size in logical units, which doesn't change with the screen scale:
        // the 128-texel texture of the third case still has 32 here.
        double halfW, halfH;
        int originTexel;  // where the picture's origin lands, in texels along both axes
        // The mark's position measured from the centre of the row's rectangle. In the last case
        // that centre is -8 + 48 / 2 = 16 across and -8 + 20 / 2 = 2 down, giving 10 - 16 and 6 -
        // 2.
        double tipX, tipY;
    };
    // The origin's texel is the rectangle's x and y negated, so -8 gives 8. Growing 48 x 20 to 64
    // x 32 adds room on the right and at the bottom, which leaves the origin where it was.
    const Case cases[] = {
        // The origin 32 units up and left of the centre: the sprite draws the texture centred on its picture centre.
        {"x=\"0\" y=\"0\" w=\"64\" h=\"64\"", 1, 64, 64, 32, 32, 0, 10 - 32, 6 - 32},
        {"x=\"-128\" y=\"-128\" w=\"256\" h=\"256\"", 1, 256, 256, 128, 128, 128, 10, 6},
        // Double size: twice the pixels, the same logical size and points.
        {"x=\"0\" y=\"0\" w=\"64\" h=\"64\"", 1.75, 128, 128, 32, 32, 0, 10 - 32, 6 - 32},
        // A rectangle that is no power of two grows to one; the logical size is the texture's.
        {"x=\"-8\" y=\"-8\" w=\"48\" h=\"20\"", 1, 64, 32, 32, 16, 8, 10 - 16, 6 - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rect) + " at screen scale " + std::to_string(c.screenScale));
        MEngine::sizeMultiplierY = c.screenScale;
        host.pictureSource.set("Pic_dot", dotPicture());
        // Empties the static registry, so only this case's row is in it when the textures are
        // built.
        Reests::greest = {};
        loadRegistry(std::string("<item cn=\"Pic_dot\" id=\"1\" ") + c.rect + " mx=\"0\" my=\"0\"/>");
        MT::initAll();

        const FrameList* frames = MT::getAnim(1);
        ASSERT_NE(frames, nullptr);
        ASSERT_EQ(frames->size(), 1u);
        const MTexture& frame = *frames->front();
        EXPECT_DOUBLE_EQ(frame.textureW, c.halfW);
        EXPECT_DOUBLE_EQ(frame.textureH, c.halfH);
        const CapturingDevice::Texture& texture = gpu.textures.at(frame.t);
        EXPECT_EQ(texture.width, c.textureSide);
        EXPECT_EQ(texture.height, c.textureHeight);

        // The test's own expectation of the bitmap chosen: the scale of 1.75 takes the double-size
        // one, so the dot covers 2 x 2 texels instead of one.
        const int pixelsPerUnit = c.screenScale >= 1.75 ? 2 : 1;
        const int origin = c.originTexel * pixelsPerUnit;
        int drawn = 0;
        for (int y = 0; y < texture.height; ++y) {
            for (int x = 0; x < texture.width; ++x) {
                const bool lit = texture.rgba[(static_cast<size_t>(y) * texture.width + x) * 4 + 3] != 0;
                const bool dot = x >= origin && x < origin + pixelsPerUnit && y >= origin && y < origin + pixelsPerUnit;
                EXPECT_EQ(lit, dot) << "texel " << x << ", " << y;
                drawn += lit;
            }
        }
        // If the expected square lay outside the texture, the loop above would agree on an
        // entirely empty picture; the count rules that out.
        EXPECT_EQ(drawn, pixelsPerUnit * pixelsPerUnit);

        // Indexed by picture id, then by frame, then by the mark's name without its prefix.
        ASSERT_EQ(MT::points[1].size(), 1u);
        const auto& named = MT::points[1][0];
        ASSERT_EQ(named.size(), 1u) << "only point_ marks are points";
        EXPECT_DOUBLE_EQ(named.at("tip").x, c.tipX);
        EXPECT_DOUBLE_EQ(named.at("tip").y, c.tipY);
    }
}

// BG_a and BG_b share the prefix BG_ and take turns in memory. Asking for one with getAnim builds
// its texture and releases the other's, so the call has a side effect and its order matters. The
// checks therefore read the frames through pointers saved earlier; a texture id of 0 means
// released.
TEST_F(MTTest, AGroupKeepsOneResidentMemberAndAnEmptyPrefixEndsTheSearch) {
    for (const char* name : {"BG_a", "BG_b", "W_x"}) addSolidPicture(name, 1);
    // The line break leaves an empty prefix before "W_", so W_x belongs to no group.
    loadRegistry("<item cn=\"BG_a\" id=\"1\"/><item cn=\"BG_b\" id=\"2\"/><item cn=\"W_x\" id=\"3\"/>", "BG_,&#10;W_");
    MT::initAll();
    EXPECT_EQ(gpu.liveTextures(), 1u) << "grouped pictures wait until a sprite asks";
    const MTexture* ungrouped = MT::getAnim(3)->front();

    const FrameList* a = MT::getAnim(1);
    MTexture* aFrame = a->front();
    EXPECT_NE(aFrame->t, 0u);
    const FrameList* b = MT::getAnim(2);
    EXPECT_EQ(aFrame->t, 0u) << "asking for B releases A";
    EXPECT_NE(b->front()->t, 0u);
    EXPECT_EQ(gpu.liveTextures(), 2u);

    EXPECT_EQ(MT::getAnim(1), a);
    EXPECT_EQ(a->front(), aFrame) << "A is rebuilt into its first frame objects";
    EXPECT_NE(aFrame->t, 0u);
    EXPECT_EQ(b->front()->t, 0u);
    EXPECT_NE(ungrouped->t, 0u);
    EXPECT_EQ(gpu.liveTextures(), 2u);

    // A new context rebuilds the resident member with the rest.
    MT::initAll();
    EXPECT_NE(aFrame->t, 0u);
    EXPECT_EQ(b->front()->t, 0u);
    EXPECT_EQ(gpu.liveTextures(), 2u);
}

TEST_F(MTTest, ANewContextRefillsTheSameFrameObjectsAndMarkerFramesAreLeftOut) {
    addSolidPicture("Pic_three", 3, 1);
    loadRegistry("<item cn=\"Pic_three\" id=\"1\"/>");
    MT::initAll();
    const FrameList* frames = MT::getAnim(1);
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->size(), 2u) << "the loop marker's frame is no frame of the animation";
    // A copy of the frame pointers. Comparing it later shows that the objects are the same, while
    // the ids read through it are the new ones.
    const FrameList before = *frames;
    const platform::TextureId oldTexture = before[0]->t;

    gpu.loseContext();
    gpu.restoreContext();
    Context::init(gpu);
    MT::initAll();

    EXPECT_EQ(MT::getAnim(1), frames);
    EXPECT_EQ(*frames, before);
    EXPECT_NE(before[0]->t, oldTexture);
    EXPECT_NE(before[1]->t, 0u);
    EXPECT_EQ(gpu.liveTextures(), 2u);
}

// Ids 0 and 2 have rows but no picture in the host, and 99 and -1 have no row at all; getAnim
// answers null for all four.
TEST_F(MTTest, IdsWithoutPictureGiveNoFramesAndBuildingNeedsAContext) {
    addSolidPicture("Pic_one", 1);
    loadRegistry("<item cn=\"NoImagePic\" id=\"0\" x=\"0\" y=\"0\" w=\"64\" h=\"32\" mx=\"0\" my=\"0\"/>"
                 "<item cn=\"Pic_one\" id=\"1\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" mx=\"3\" my=\"0\"/>"
                 "<item cn=\"Pic_unbaked\" id=\"2\"/>");
    MT::initAll();
    ASSERT_NE(MT::getAnim(1), nullptr);
    for (int id : {0, 2, 99, -1}) EXPECT_EQ(MT::getAnim(id), nullptr) << id;
    EXPECT_EQ(MT::midX[1], 3);
    // NaN equals nothing, itself included, so this can't be an equality check. The row's mx of 0
    // isn't kept, because id 0 has no picture.
    EXPECT_TRUE(std::isnan(MT::midX[0]));

    Context::context = nullptr;
    // Caught by hand, because the message is compared as well as the type.
    try {
        MT::initAll();
        ADD_FAILURE() << "built textures without a context";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "context missing");
    }
}
