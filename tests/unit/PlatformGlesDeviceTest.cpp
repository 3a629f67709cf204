/*
 * Runs a GL device through the headless host and compares the PNG screenshots it saves with
 * colours worked out in the tests. A test completes the fixture's options, builds a host and a
 * listener, hangs lambdas on the listener and calls run(), which calls them back frame by frame.
 * Tests that draw ask for a context in frame 1, create their GL objects in the context callback
 * and draw in a later frame. The screenshots are read back after run() has returned.
 */
#include "platform/TitleCard.h"
#include "platform/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using platform::GpuDevice;
using platform::HeadlessHost;
namespace fs = std::filesystem;

namespace {

// Positions pass straight through, so the tests give their corners in clip space, from -1 to 1,
// with y pointing up.
constexpr const char* kVertex =
    "attribute vec2 aPos;\n"
    "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n";
// Adding both elements of the array shows that the whole array arrived: red (1,0,0,1) plus green
// (0,1,0,0) gives yellow, while the first element alone would stay red.
constexpr const char* kFragment =
    "precision mediump float;\n"
    "uniform vec4 vc[2];\n"
    "void main() { gl_FragColor = vc[0] + vc[1]; }\n";

// Drives the real GL device through the headless host, as the engine would.
class GlListener : public platform::HostListener {
public:
    explicit GlListener(HeadlessHost& host) : host(host) {}
    void onStart() override {
        host.setBackgroundColor(0x2c4847);
        host.showSplash(true);
    }
    void onDisplayFrame() override {
        if (frameAction) frameAction();
    }
    void onActivate() override {}
    void onDeactivate() override {}
    void onInput(const platform::InputEvent&) override {}
    void onContextCreated() override {
        if (contextAction) contextAction();
    }
    // A context that cannot be made fails the running test with the host's text, instead of
    // leaving it to fail later on a missing picture.
    void onContextError(const std::string& text) override { ADD_FAILURE() << text; }
    void onResize(int, int) override {}
    void onCloseRequest() override {}
    void onExpose() override {}

    HeadlessHost& host;
    // Either may stay empty, as the callbacks test before calling. The lambdas capture locals of
    // the test by reference, so those locals must live until run() returns.
    std::function<void()> frameAction, contextAction;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Packs a pixel as 0xRRGGBB and drops alpha. Row 0 is the top: in a 320 wide picture (10, 170)
    // starts at byte (170 * 320 + 10) * 4 = 217640. There is no bounds check, so callers assert
    // the size first.
    uint32_t at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

// Asks stb for four channels whatever the file holds, which is what at() counts on. A missing file
// gives width 0 and no pixels, so the ASSERT on the width stops a test before it reads any.
Picture load(const std::string& path) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!pixels) return picture;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

class PlatformGlesDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.saveDir = (folder / "saves").string();
        options.width = 320;
        options.height = 180;
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    // Must stay above folder: members are initialised in order of declaration, and folder takes
    // its path from temp.
    testing_support::TempFolder temp{"pp-gles"};
    fs::path folder = temp.path();
    platform::Options options;
};

}  // namespace

TEST_F(PlatformGlesDeviceTest, SplashIsTheTitleCardOnTheBackgroundColourAsTheBarGrows) {
    // Frame 1 paints the card; later frames paint the grown bar over it, or the whole card anew.
    const double progress[] = {0, 0.1, 0.5, 1, 0.3};
    // One frame for each progress value. The last value drops from 1 to 0.3, so a shrinking bar is
    // tested as well as a growing one.
    options.ticks = std::size(progress);
    for (int frame = 1; frame <= options.ticks; ++frame)
        options.screenshots.push_back({frame, path("splash" + std::to_string(frame) + ".png")});
    HeadlessHost host(options);
    GlListener listener(host);
    // Frames count from 1, hence the - 1. The screenshot of a frame is expected to show the
    // progress set in that same frame's callback.
    listener.frameAction = [&] { host.setLoadingProgress(progress[host.frame() - 1]); };
    host.run(listener);

    for (int frame = 1; frame <= options.ticks; ++frame) {
        SCOPED_TRACE("progress " + std::to_string(progress[frame - 1]));
        Picture shot = load(path("splash" + std::to_string(frame) + ".png"));
        ASSERT_EQ(shot.width, 320);
        ASSERT_EQ(shot.height, 180);
        // The same rectangles painted in software, top row first.
        Picture expected{320, 180, std::vector<uint8_t>(320 * 180 * 4, 0)};
        // Rectangles are painted in list order, so a later one covers an earlier one. Clamping to
        // the screen keeps one that sticks out from writing outside the vector.
        for (const auto& r : platform::TitleCard::layout(320, 180, 0x2c4847, progress[frame - 1])) {
            for (int y = std::max(0, r.y); y < std::min(180, r.y + r.h); ++y) {
                for (int x = std::max(0, r.x); x < std::min(320, r.x + r.w); ++x) {
                    uint8_t* p = &expected.rgba[(static_cast<size_t>(y) * 320 + x) * 4];
                    p[0] = uint8_t(r.rgb >> 16), p[1] = uint8_t(r.rgb >> 8), p[2] = uint8_t(r.rgb);
                }
            }
        }
        // Counts differing pixels so that a wrong picture gives one failure, not up to 57600.
        int mismatches = 0;
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 320; ++x) mismatches += shot.at(x, y) != expected.at(x, y);
        }
        EXPECT_EQ(mismatches, 0);
        // Checks the corner against a literal: the comparison above takes its colours from
        // layout() and would agree with a wrong background there.
        EXPECT_EQ(shot.at(0, 0), 0x2c4847u);
    }
}

TEST_F(PlatformGlesDeviceTest, TheTitleCardPaintedBetweenDrawsLeavesTheDrawingStateAsItWas) {
    options.ticks = 3;
    options.screenshots = {{3, path("after.png")}};
    HeadlessHost host(options);
    GlListener listener(host);
    GpuDevice& gpu = host.gpu();
    platform::ProgramId program = 0;
    platform::BufferId vertices = 0, indices = 0;
    // The splash is left up here, unlike in the tests below, so that the card can still be painted
    // in frame 3.
    listener.contextAction = [&] {
        program = gpu.createProgram(kVertex, kFragment);
        const float quad[] = {-1, 0, 1, 0, -1, 1, 1, 1};  // the top half of the screen
        // Two triangles, (2,1,0) and (1,2,3), share the diagonal between corners 1 and 2 and both
        // wind clockwise.
        const uint16_t order[] = {2, 1, 0, 1, 2, 3};
        vertices = gpu.createVertexBuffer(8, false);
        gpu.uploadVertices(vertices, quad, 8, 0);
        indices = gpu.createIndexBuffer(6);
        gpu.uploadIndices(indices, order, 6);
        gpu.configureBackBuffer(320, 180);
    };
    listener.frameAction = [&] {
        if (host.frame() == 1) host.requestContext();
        if (host.frame() != 3) return;
        gpu.useProgram(program);
        const float colours[] = {1, 0, 0, 1, 0, 1, 0, 0};
        gpu.setUniform4fv(program, "vc", colours, 2);
        // One and Zero make the quad replace what lies under it, so the colour read back does not
        // depend on the card.
        gpu.setBlend(platform::BlendFactor::One, platform::BlendFactor::Zero);
        gpu.bindVertexBuffer(vertices, 2, {{"aPos", 2, 0}});
        gpu.drawTriangles(indices, 0, 2);
        // Loading paints the card between the engine's steps; the engine then draws on with what it bound.
        host.setLoadingProgress(0.5);
        // Nothing is bound again before this draw. If painting the card had left another program,
        // blend mode or buffer in place, the yellow quad would not come out on top of it.
        gpu.drawTriangles(indices, 0, 2);
        gpu.present();
    };
    host.run(listener);

    Picture shot = load(path("after.png"));
    ASSERT_EQ(shot.width, 320);
    EXPECT_EQ(shot.at(10, 10), 0xffff00u);     // the quad again
    EXPECT_EQ(shot.at(0, 179), 0x2c4847u);     // the card's background below it
}

TEST_F(PlatformGlesDeviceTest, DrawsIndexedTrianglesWithUniformsAndReadsTopRowFirst) {
    options.ticks = 6;
    options.screenshots = {{3, path("quad.png")}};
    options.inputScript = path("input.txt");
    { std::ofstream(options.inputScript) << "4 lose-context\n"; }
    // The script's stream was a temporary and is closed by now, so the file is complete before the
    // host is built.
    HeadlessHost host(options);
    GlListener listener(host);
    GpuDevice& gpu = host.gpu();
    platform::ProgramId program = 0;
    platform::BufferId vertices = 0, indices = 0;
    std::string compileError;
    int contexts = 0;
    listener.contextAction = [&] {
        // Runs twice, for the requests of frames 1 and 4, and creates the objects anew each time
        // because those of the lost context are gone.
        ++contexts;
        host.showSplash(false);
        EXPECT_NE(gpu.driverInfo().find("OpenGL ES"), std::string::npos) << gpu.driverInfo();
        // The shader uses an undeclared name. The exception is caught here so that the callback
        // goes on, and the good program made next shows that a failed one does no lasting harm.
        try {
            gpu.createProgram(kVertex, "void main() { gl_FragColor = oops; }");
        } catch (const std::runtime_error& e) {
            compileError = e.what();
        }
        program = gpu.createProgram(kVertex, kFragment);
        // The top half of the screen.
        const float quad[] = {-1, 0, 1, 0, -1, 1, 1, 1};
        const uint16_t order[] = {2, 1, 0, 1, 2, 3};
        vertices = gpu.createVertexBuffer(8, false);
        gpu.uploadVertices(vertices, quad, 8, 0);
        indices = gpu.createIndexBuffer(6);
        gpu.uploadIndices(indices, order, 6);
        gpu.configureBackBuffer(320, 180);
    };
    listener.frameAction = [&] {
        if (host.frame() == 1) host.requestContext();
        if (host.frame() == 3) {
            gpu.clear(0, 0, 1, 1);
            gpu.useProgram(program);
            const float colours[] = {1, 0, 0, 1, 0, 1, 0, 0};
            gpu.setUniform4fv(program, "vc", colours, 2);
            gpu.setBlend(platform::BlendFactor::One, platform::BlendFactor::Zero);
            gpu.bindVertexBuffer(vertices, 2, {{"aPos", 2, 0}});
            gpu.drawTriangles(indices, 0, 2);
            gpu.present();
        }
        // The scripted loss arrives before this frame's callback, so the device is already lost
        // here. The new request is answered by frame 5.
        if (host.frame() == 4) {
            EXPECT_TRUE(gpu.isLost());
            host.requestContext();
        }
        if (host.frame() == 5) {
            EXPECT_FALSE(gpu.isLost());
        }
    };
    host.run(listener);

    EXPECT_NE(compileError.find("fragment shader"), std::string::npos) << compileError;
    // The message must be longer than its prefix, that is, carry some text about the error itself.
    EXPECT_GT(compileError.size(), std::string("fragment shader: ").size());
    EXPECT_EQ(contexts, 2);
    Picture shot = load(path("quad.png"));
    ASSERT_EQ(shot.width, 320);
    // GL counts rows from the bottom, the picture from the top. Row 10 lies at clip y = 1 - 2 *
    // 10.5 / 180, about 0.88, inside the quad; row 170 lies at about -0.89, below it.
    EXPECT_EQ(shot.at(10, 10), 0xffff00u);   // top: the quad, both vec4 of the array added
    EXPECT_EQ(shot.at(10, 170), 0x0000ffu);  // bottom: the clear colour
}

TEST_F(PlatformGlesDeviceTest, ResizeGivesTheContextASurfaceOfTheNewSize) {
    options.ticks = 4;
    options.screenshots = {{4, path("resized.png")}};
    options.inputScript = path("input.txt");
    { std::ofstream(options.inputScript) << "3 resize 400 240\n"; }
    HeadlessHost host(options);
    GlListener listener(host);
    platform::TextureId texture = 0;
    listener.contextAction = [&] {
        host.showSplash(false);
        texture = host.gpu().createTexture(4, 4);
    };
    listener.frameAction = [&] {
        if (host.frame() == 1) host.requestContext();
        if (host.frame() == 4) {
            // The back buffer is configured for the new size before the clear, one frame after the
            // scripted resize.
            host.gpu().configureBackBuffer(400, 240);
            host.gpu().clear(0, 1, 0, 1);
            host.gpu().present();
        }
    };
    host.run(listener);

    Picture shot = load(path("resized.png"));
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 240);
    // This corner lies outside the old 320x180 surface, so green here means that the surface
    // itself grew.
    EXPECT_EQ(shot.at(399, 239), 0x00ff00u);
    EXPECT_NE(texture, 0u);
    EXPECT_FALSE(host.gpu().isLost());
}
