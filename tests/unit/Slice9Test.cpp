/*
 * Draws nine-part panels on a recording device and checks their geometry, their draw calls and how
 * they share vertex buffers. The fixture sets up the context, two pictures and a root container;
 * panel() hangs a panel into the root, and draw() renders it and counts the uploads and new
 * buffers. The vertex grid and the list of free buffers are static and shared by all panels, so a
 * panel's grid has to be read before another one is laid out.
 */
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/Context.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MSlice9.h"
#include "engine/reest/Reests.h"
#include "engine/system/MT.h"
#include "platform/headless/RecordingDevice.h"

using engine::Context;
using engine::MSlice9;
using engine::system::MT;

namespace {

class Slice9Test : public ::testing::Test {
protected:
    platform::RecordingDevice gpu{820, 480};
    engine::MDisplayObjectContainer root;

    void SetUp() override {
        Context::init(gpu);
        // Animation 1: one 64 x 64 frame; animation 2: one 32 x 32 frame.
        engine::reest::Reests::greest.fromXML("<item><item cn=\"Pic_a\" id=\"1\"/><item cn=\"Pic_b\" id=\"2\"/></item>");
        MT::initAll();
        // Both pictures are opaque white, four bytes per pixel. Their different sizes let a test
        // tell from the extents which animation a panel is using.
        MT::overwriteTexture(1, {64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)}, 0);
        MT::overwriteTexture(2, {32, 32, std::vector<uint8_t>(32 * 32 * 4, 255)}, 0);
        root.newPreConstruction();
        root.recalcGlobals();
    }

    // Returns a panel already attached to the root, with its globals computed. A test that changes
    // a property afterwards must call recalcGlobals again, or draw(), which does so.
    MSlice9& panel(double scaleX = 1, double scaleY = 1) {
        MSlice9& p = panels_.emplace_back();
        p.newPreConstruction();
        p.animation = 1;
        p.x = 400;
        p.y = 200;
        p.scaleX = scaleX;
        p.scaleY = scaleY;
        root.addChild(&p);
        p.recalcGlobals();
        return p;
    }

    // Draws the panel after a tick's global computation and tells how many vertex uploads and new
    // vertex buffers that took.
    std::pair<long, size_t> draw(MSlice9& p) {
        p.recalcGlobals();
        // The upload counter runs on from draw to draw, so the difference is taken. The call list
        // is emptied instead, so that afterwards it holds this render's calls alone.
        const long uploads = gpu.counters().uploads;
        gpu.clearCalls();
        p.render();
        return {gpu.counters().uploads - uploads, calls("createVertexBuffer").size()};
    }

    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. Recorded calls carry their arguments after the name, so a bare name finds them
    // whatever the arguments are.
    std::vector<std::string> calls(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : gpu.calls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

private:
    // A deque leaves its elements in place when it grows at the end. The references panel()
    // returns and the pointers given to the root depend on that; a vector would break them.
    std::deque<MSlice9> panels_;
};

// Grid line positions in design units relative to the panel's centre, as the renderer places them.
std::array<double, 4> columns(const MSlice9& p) {
    std::array<double, 4> x{};
    // Each vertex has four floats and the grid is scaled to the half extents, so the first row's x
    // values times w_Global give design units.
    for (size_t j = 0; j < 4; ++j) x[j] = MSlice9::vertexGrid()[4 * j] * p.w_Global;
    return x;
}

std::array<double, 4> rows(const MSlice9& p) {
    std::array<double, 4> y{};
    // A row is four vertices of four floats, so row i starts at 16 * i, and its y is the second
    // float: row 2 reads index 33.
    for (size_t i = 0; i < 4; ++i) y[i] = MSlice9::vertexGrid()[4 * 4 * i + 1] * p.h_Global;
    return y;
}

}  // namespace

TEST_F(Slice9Test, CornersKeepAQuarterOfTheFrameWhateverTheScale) {
    struct Case {
        double scaleX, scaleY;
        std::array<double, 4> x, y;
    };
    // The frame is 64 wide, so a corner takes 16 and the half width is 32 * scaleX. With scale 6
    // the inner line lies at 192 - 16 = 176, with 0.5 at 16 - 16 = 0, and with 0.25 at 8 - 16 =
    // -8, beyond its opposite.
    const Case cases[] = {
        // 384 x 64 units: the corners stay 16 x 16.
        {6, 1, {-192, -176, 176, 192}, {-32, -16, 16, 32}},
        // Half width: the middle column has no width.
        {0.5, 3, {-16, 0, 0, 16}, {-96, -80, 80, 96}},
        // Below half the side columns overlap.
        {0.25, 1, {-8, 8, -8, 8}, {-32, -16, 16, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaleX) + " x " + std::to_string(c.scaleY));
        MSlice9& p = panel(c.scaleX, c.scaleY);
        p.render();
        EXPECT_DOUBLE_EQ(p.w_Global, c.scaleX * 32);
        EXPECT_DOUBLE_EQ(p.h_Global, c.scaleY * 32);
        const std::array<double, 4> x = columns(p), y = rows(p);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(x[k], c.x[k], 1e-4) << "column " << k;
            EXPECT_NEAR(y[k], c.y[k], 1e-4) << "row " << k;
        }
        // The picture is cut at a quarter and three quarters, vertex (row i, column j) at 4 * i + j.
        const float cuts[4] = {0, 0.25f, 0.75f, 1};
        // v % 4 is the column and v / 4 the row: vertex 6 is row 1, column 2, and so has u 0.75
        // and v 0.25.
        for (size_t v = 0; v < 16; ++v) {
            EXPECT_EQ(MSlice9::vertexGrid()[4 * v + 2], cuts[v % 4]) << "u of vertex " << v;
            EXPECT_EQ(MSlice9::vertexGrid()[4 * v + 3], cuts[v / 4]) << "v of vertex " << v;
        }
    }
}

TEST_F(Slice9Test, DrawsItsGridWithTheSpriteProgramAndItsOwnBuffer) {
    MSlice9& p = panel(6, 1);
    p.midX = 10;
    p.alpha = 0.5;
    // midX and alpha were set after panel() had computed the globals, so these are computed once
    // more before the render.
    p.recalcGlobals();
    // Another program is made current first and the call list cleared after it, so the useProgram
    // found below can only come from the panel's own render.
    Context::setProgramm(Context::D_TEXT_PROGRAMM);
    gpu.clearCalls();
    p.render();

    EXPECT_EQ(calls("useProgram"), (std::vector<std::string>{"useProgram " + std::to_string(Context::spriteProgramm)}));
    EXPECT_EQ(calls("bindVertexBuffer").size(), 1u);
    EXPECT_EQ(Context::currentVB, -1);
    // The 4 x 4 grid has nine cells of two triangles each, hence 18.
    EXPECT_EQ(calls("drawTriangles"),
              (std::vector<std::string>{"drawTriangles " + std::to_string(Context::slice9IndexBuffer) + " 0 18"}));
    const std::vector<float>* block = gpu.uniformValues(Context::spriteProgramm, Context::U_BLOCK);
    ASSERT_NE(block, nullptr);
    // 410 is the panel's 400 plus midX 10, 192 and 32 are the half extents, and the last value is
    // alpha. Only these first seven values of the block are compared.
    const std::vector<float> expected = {410, 200, 192, 32, 0, 1, 0.5};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR((*block)[i], expected[i], 1e-5) << "value " << i;
}

TEST_F(Slice9Test, UploadsOnlyWhenScaleOrAnimationChange) {
    MSlice9& p = panel(6, 1);
    EXPECT_EQ(draw(p), std::make_pair(1L, size_t{1}));
    EXPECT_EQ(draw(p), std::make_pair(0L, size_t{0}));
    p.x = 300;
    p.r = 1;
    p.alpha = 0.3;
    // Position and alpha reach the device through the uniform block, so changing them leaves the
    // vertex data valid.
    EXPECT_EQ(draw(p), std::make_pair(0L, size_t{0}));
    p.scaleX = 2;
    // A new scale moves the inner grid lines, because the corners keep their size. The new grid
    // goes into the buffer the panel already has, so nothing is created.
    EXPECT_EQ(draw(p), std::make_pair(1L, size_t{0}));
    EXPECT_EQ(draw(p), std::make_pair(0L, size_t{0}));
    p.animation = 2;
    EXPECT_EQ(draw(p), std::make_pair(1L, size_t{0}));
    // Animation 2 has a 32 unit frame, half of which is 16, doubled by scaleX.
    EXPECT_DOUBLE_EQ(p.w_Global, 2 * 16);
}

TEST_F(Slice9Test, TheNextSceneReusesTheBuffersGivenBackAtSceneHide) {
    MSlice9& first = panel(2, 2);
    MSlice9& second = panel(3, 1);
    draw(first);
    draw(second);
    const platform::BufferId a = first.vertexBuffer(), b = second.vertexBuffer();
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, a);

    // Takes the buffers from the panels and puts them on the free list without deleting them. A
    // panel without a buffer reports 0.
    MSlice9::onSceneHide();
    EXPECT_EQ(first.vertexBuffer(), 0u);
    EXPECT_EQ(MSlice9::freeBuffers().size(), 2u);

    // Unchanged scale, but the borrowed buffer holds another panel's grid: it is laid out again.
    MSlice9& next = panel(4, 1);
    // The order of drawing decides who gets which buffer: next is drawn first and takes b, then
    // first gets a back.
    for (MSlice9* p : {&next, &first}) EXPECT_EQ(draw(*p), std::make_pair(1L, size_t{0}));
    EXPECT_TRUE(MSlice9::freeBuffers().empty());
    EXPECT_EQ((std::vector<platform::BufferId>{next.vertexBuffer(), first.vertexBuffer()}),
              (std::vector<platform::BufferId>{b, a}));
    // With the free list empty a panel makes a buffer of its own.
    EXPECT_EQ(draw(second), std::make_pair(1L, size_t{1}));
}

TEST_F(Slice9Test, ANewContextDropsEveryBufferWithoutLeakingOnTheSameDevice) {
    // Counted before any panel has drawn, so the comparison after the second init shows that both
    // panel buffers are gone and that the context's own were replaced, not added to.
    const size_t before = gpu.liveBuffers();
    MSlice9& kept = panel(2, 2);
    MSlice9& handedBack = panel(3, 1);
    draw(kept);
    draw(handedBack);
    MSlice9::onSceneHide();
    // Takes one of the two buffers back from the free list, so the new context meets both kinds:
    // one held by a panel and one waiting.
    draw(kept);
    ASSERT_EQ(MSlice9::freeBuffers().size(), 1u);

    Context::init(gpu);  // as on a window resize
    EXPECT_EQ(gpu.liveBuffers(), before);
    EXPECT_EQ(kept.vertexBuffer(), 0u);
    EXPECT_TRUE(MSlice9::freeBuffers().empty());
    // With its buffer and the free list gone, the panel has to create and fill a new one.
    EXPECT_EQ(draw(kept), std::make_pair(1L, size_t{1}));
}

TEST_F(Slice9Test, WithoutAPictureItHasNoExtentsAndDrawsNothing) {
    struct Case {
        const char* what;
        int32_t animation;
        int32_t frame;
        double halfWidth;
    };
    // Only a missing picture gives zero extents. Frame 7 of the one-frame animation keeps the size
    // of its picture, 2 * 32 = 64, and is still drawn.
    const Case cases[] = {{"no picture", 0, 0, 0}, {"beyond the table", 99, 0, 0}, {"past the last frame", 1, 7, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MSlice9& p = panel(2, 1);
        p.animation = c.animation;
        p.frame = c.frame;
        draw(p);
        EXPECT_DOUBLE_EQ(p.w_Global, c.halfWidth);
        EXPECT_EQ(calls("drawTriangles").size(), c.halfWidth > 0 ? 1u : 0u);
    }
}
