/*
 * Runs a host without window or GPU through short scripted sessions on a virtual clock and
 * compares what it delivered with exact expectations. A listener writes each callback to a log
 * with the number of the frame it came in, and tests hang their own actions on the start, display
 * and context callbacks. Options, including script files and screenshots, are set before the host
 * is built, and one call of run then plays all frames. Because time is virtual, timestamps are
 * compared without a tolerance. The last test drives the recording graphics device directly,
 * without a host.
 */
#include "platform/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using platform::HeadlessHost;
using platform::InputEvent;
using platform::Options;
namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Logs what the host delivers, as "frame:event" lines, and lets a test act inside each callback.
class LoggingListener : public platform::HostListener {
public:
    explicit LoggingListener(HeadlessHost& host) : host(host) {}

    void onStart() override { act("start", onStartDo); }
    void onDisplayFrame() override { act("display", onDisplayDo); }
    void onActivate() override { act("activate", nullptr); }
    void onDeactivate() override { act("deactivate", nullptr); }
    void onInput(const InputEvent& e) override {
        // Indexed by the event type, so the order must match the enumeration. The comparisons
        // below also rely on it: pointer types first, then touches, then keys. A key gives
        // "key-down 27", a touch "touch-begin 5 100,200", a pointer just its position.
        static const char* names[] = {"pointer-down", "pointer-move", "pointer-up", "touch-begin",
                                      "touch-move",   "touch-end",    "key-down",   "key-up"};
        std::string line = names[static_cast<int>(e.type)];
        if (e.type >= InputEvent::Type::KeyDown) line += " " + std::to_string(e.key);
        else if (e.type >= InputEvent::Type::TouchBegin) line += " " + std::to_string(e.touchId) + " " + at(e.x, e.y);
        else line += " " + at(e.x, e.y);
        act(line, nullptr);
    }
    void onContextCreated() override { act("context", onContextDo); }
    void onContextError(const std::string& text) override { act("context-error " + text, nullptr); }
    void onResize(int w, int h) override { act("resize " + std::to_string(w) + "x" + std::to_string(h), nullptr); }
    void onCloseRequest() override {
        act("close", nullptr);
        // The host only asks; the run goes on unless the listener quits. Quitting here also means
        // that the frame in which the close arrives is not displayed.
        host.quit();
    }
    void onExpose() override { act("expose", nullptr); }

    HeadlessHost& host;
    std::vector<std::string> log;
    std::vector<double> displayTimes;
    std::function<void()> onStartDo, onDisplayDo, onContextDo;

private:
    static std::string at(double x, double y) { return std::to_string(int(x)) + "," + std::to_string(int(y)); }
    void act(const std::string& what, const std::function<void()>& then) {
        // Written before the action runs, so anything the action sets off is logged after its
        // cause.
        log.push_back(std::to_string(host.frame()) + ":" + what);
        if (what == "display") displayTimes.push_back(host.nowMs());
        if (then) then();
    }
};

class PlatformHeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = options.noGpu = true;
        options.saveDir = (folder / "saves").string();
        options.ticks = 10;
    }

    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    }

    testing_support::TempFolder temp{"pp-headless"};
    // Initialized from temp, so it has to be declared after it.
    fs::path folder = temp.path();
    Options options;
};

std::vector<std::string> linesOfFrames(const std::vector<std::string>& log, long first, long last) {
    std::vector<std::string> out;
    for (const auto& line : log) {
        long frame = std::stol(line.substr(0, line.find(':')));
        // Both bounds are included. The number is what stands before the first colon, which act
        // puts into each line.
        if (frame >= first && frame <= last) out.push_back(line);
    }
    return out;
}

}  // namespace

TEST_F(PlatformHeadlessTest, VirtualClockRunsOneEngineTickPerFrame) {
    HeadlessHost host(options);
    LoggingListener listener(host);
    double startNow = -1, contextNow = -1;
    std::vector<double> timerTimes;
    listener.onStartDo = [&] {
        startNow = host.nowMs();
        host.startTimer(50, true, [&] { timerTimes.push_back(host.nowMs()); });
    };
    listener.onDisplayDo = [&] {
        // Requested in frame 2, the context arrives at the start of frame 3, at 50 ms. The
        // repeating 50 ms timer started at time 0 fires at the start of frames 3, 6 and 9.
        if (host.frame() == 2) host.requestContext();
    };
    listener.onContextDo = [&] { contextNow = host.nowMs(); };
    ASSERT_EQ(host.run(listener), 0);

    EXPECT_EQ(startNow, 0.0);
    ASSERT_EQ(listener.displayTimes.size(), 10u);
    for (size_t i = 0; i < listener.displayTimes.size(); ++i) {
        // The display callback comes half a frame after the start of its frame, so frame 1 is
        // displayed at 1.5 * 16.67 = 25 ms.
        EXPECT_EQ(listener.displayTimes[i], (static_cast<double>(i + 1) + 0.5) * kFrameMs) << "frame " << i + 1;
    }
    EXPECT_EQ(contextNow, 3 * kFrameMs);
    EXPECT_EQ(timerTimes, (std::vector<double>{3 * kFrameMs, 6 * kFrameMs, 9 * kFrameMs}));

    // The engine's rule: the clock starts at the context's time and a tick runs while now - clock > 1000/60.
    double clock = contextNow;
    // Index 3 is frame 4, the first with a tick due. It is displayed at 4.5 frames with the clock
    // at 3, so 1.5 frames have passed: one tick runs and half a frame remains. Each later frame
    // repeats this. The half frame to spare keeps rounding errors from giving a frame no tick or
    // two.
    for (size_t i = 3; i < listener.displayTimes.size(); ++i) {
        int ticks = 0;
        while (listener.displayTimes[i] - clock > 16.666666666666668) {
            clock += 16.666666666666668;
            ++ticks;
        }
        EXPECT_EQ(ticks, 1) << "frame " << i + 1;
    }
}

TEST_F(PlatformHeadlessTest, ScriptEventsArriveBeforeTheFrameTheyNameAndCloseEndsTheRun) {
    // Several lines lead to something other than a plain echo. The key pressed in frame 3 is
    // released in frame 4, ahead of that frame's own events. The touch end names no position and
    // repeats the last one. The second deactivate changes nothing and is not reported. The move
    // after the close never arrives, and the run stops at frame 9 of 10.
    options.inputScript = file("input.txt",
                               "2 down 10 20\n"
                               "2 up 10 20\n"
                               "3 key 27\n"
                               "4 touch-begin 5 100 200\n"
                               "4 touch-move 5 120 210\n"
                               "5 touch-end 5\n"
                               "6 deactivate\n"
                               "6 deactivate\n"
                               "7 activate\n"
                               "8 resize 640 360\n"
                               "9 close\n"
                               "9 move 1 1\n");
    HeadlessHost host(options);
    LoggingListener listener(host);
    ASSERT_EQ(host.run(listener), 0);

    const std::vector<std::string> expected = {
        "0:start",
        "1:display",
        "2:pointer-down 10,20", "2:pointer-up 10,20", "2:display",
        "3:key-down 27", "3:display",
        "4:key-up 27", "4:touch-begin 5 100,200", "4:touch-move 5 120,210", "4:display",
        "5:touch-end 5 120,210", "5:display",
        "6:deactivate", "6:display",
        "7:activate", "7:display",
        // The picture inside the new screen keeps the design's proportions.
        "8:resize 615x360", "8:display",
        "9:close",
    };
    EXPECT_EQ(listener.log, expected);
    EXPECT_EQ(host.frame(), 9);
    int w = 0, h = 0;
    host.screenSize(w, h);
    EXPECT_EQ(w, 615);
    EXPECT_EQ(h, 360);
}

TEST_F(PlatformHeadlessTest, FedInputFollowsTheScriptInItsFrameThroughTheSameBarsAndCanCloseTheWindow) {
    options.width = 1024;
    options.height = 768;
    options.inputScript = file("input.txt", "2 down 10 100\n");
    HeadlessHost host(options);
    EXPECT_EQ(host.pictureX(), 0);
    // The screen is 768 high, with a bar of 84 above the picture. Input is given in screen
    // coordinates and arrives in picture coordinates, so y 100 becomes 16, for scripted and fed
    // events alike.
    EXPECT_EQ(host.pictureY(), 84);
    LoggingListener listener(host);
    host.setInputFeed([&](HeadlessHost::FedInput& input) {
        if (host.frame() == 2) {
            input.events.push_back({InputEvent::Type::PointerUp, 10, 100});
            // In the bar above the picture: nothing, as for a player.
            input.events.push_back({InputEvent::Type::PointerDown, 10, 40});
        }
        if (host.frame() == 3) {
            // The fed key still arrives before the close asked for in the same frame.
            InputEvent enter;
            enter.type = InputEvent::Type::KeyDown;
            enter.key = 13;
            input.events.push_back(enter);
            input.close = true;
        }
    });
    ASSERT_EQ(host.run(listener), 0);
    const std::vector<std::string> expected = {
        "0:start", "1:display", "2:pointer-down 10,16", "2:pointer-up 10,16", "2:display", "3:key-down 13", "3:close",
    };
    EXPECT_EQ(listener.log, expected);
}

TEST_F(PlatformHeadlessTest, ContextRequestIsAnsweredNextFrameAndALossLastsUntilTheNextOne) {
    options.inputScript = file("input.txt", "5 lose-context\n");
    HeadlessHost host(options);
    LoggingListener listener(host);
    std::vector<std::string> lostSeen;
    listener.onDisplayDo = [&] {
        bool lost = host.gpu().isLost();
        lostSeen.push_back(std::to_string(host.frame()) + (lost ? " lost" : " ok"));
        // Requests made in frames 1 and 5 are answered in frames 2 and 6, before the display. The
        // frame check keeps the loss from being answered by more than one request.
        if (host.frame() == 1 || (lost && host.frame() == 5)) host.requestContext();
        if (lost) {
            EXPECT_EQ(host.recordingDevice()->liveBuffers(), 0u);
        }
    };
    listener.onContextDo = [&] {
        EXPECT_FALSE(host.gpu().isLost());
        // A loss drops the buffer made here, so the count is 0 during frame 5. The second context
        // makes a new one, which is why exactly 1 is alive at the end, not 2.
        host.gpu().createVertexBuffer(16, false);
    };
    host.run(listener);

    EXPECT_EQ(linesOfFrames(listener.log, 1, 3),
              (std::vector<std::string>{"1:display", "2:context", "2:display", "3:display"}));
    EXPECT_EQ(linesOfFrames(listener.log, 6, 6), (std::vector<std::string>{"6:context", "6:display"}));
    EXPECT_EQ(lostSeen, (std::vector<std::string>{"1 ok", "2 ok", "3 ok", "4 ok", "5 lost", "6 ok", "7 ok", "8 ok",
                                                  "9 ok", "10 ok"}));
    EXPECT_EQ(host.recordingDevice()->liveBuffers(), 1u);
}

TEST_F(PlatformHeadlessTest, ScreenshotsHoldThePicturePresentedLast) {
    const std::string splash = (folder / "splash.png").string(), drawn = (folder / "drawn.png").string(),
                      later = (folder / "later.png").string();
    // Frame 1 shows the splash color, as the context that hides it comes in frame 2. Frame 3 is
    // drawn, and frame 5 must still hold that picture although nothing was presented since. Frame
    // 50 lies beyond the 5 frames of the run, so its file is never written.
    options.screenshots = {{1, splash}, {3, drawn}, {5, later}, {50, (folder / "never.png").string()}};
    options.ticks = 5;
    options.width = 64;
    options.height = 32;
    HeadlessHost host(options);
    LoggingListener listener(host);
    listener.onStartDo = [&] {
        host.setBackgroundColor(0x2c4847);
        host.showSplash(true);
    };
    listener.onContextDo = [&] { host.showSplash(false); };
    listener.onDisplayDo = [&] {
        if (host.frame() == 1) host.requestContext();
        if (host.frame() == 3) {
            host.gpu().clear(1, 0.5f, 0, 1);
            host.gpu().present();
        }
    };
    host.run(listener);

    struct Expected {
        std::string path;
        uint8_t r, g, b;
    };
    for (const Expected& e :
         {Expected{splash, 0x2c, 0x48, 0x47}, Expected{drawn, 255, 128, 0}, Expected{later, 255, 128, 0}}) {
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(e.path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << e.path;
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 32);
        // The last pixel of the picture, four bytes each, so a fill that stopped early would show.
        // The drawn green of 0.5 is stored as 128, since 127.5 is rounded up.
        const unsigned char* last = pixels + (static_cast<size_t>(w) * h - 1) * 4;
        EXPECT_EQ((std::vector<int>{last[0], last[1], last[2], last[3]}), (std::vector<int>{e.r, e.g, e.b, 255}))
            << e.path;
        stbi_image_free(pixels);
    }
    EXPECT_FALSE(fs::exists(folder / "never.png"));
}

TEST_F(PlatformHeadlessTest, WebAddressesAreRecordedNotOpened) {
    HeadlessHost host(options);
    // Only the first two are kept, in the order given and with their spelling unchanged. The
    // scheme must be http or https in either case, something has to follow it, and a space rules
    // the address out.
    for (const char* url : {"https://example.org/records", "HTTP://example.org", "file:///etc/passwd", "javascript:x",
                            "https://", "https://a b", "mailto:a@b"}) {
        host.openUrl(url);
    }
    EXPECT_EQ(host.openedUrls(), (std::vector<std::string>{"https://example.org/records", "HTTP://example.org"}));
}

TEST_F(PlatformHeadlessTest, DataFilesComeFromTheDataFolder) {
    file("c_text.xml", "<texts/>");
    options.dataDir = folder.string();
    HeadlessHost host(options);
    EXPECT_EQ(host.readDataFile("c_text.xml"), "<texts/>");
    // A missing file reads as an empty string and does not stop the run.
    EXPECT_EQ(host.readDataFile("missing.xml"), "");
}

// Loading that fails leaves the splash up; the host then keeps showing it in frames the engine does not draw.
TEST_F(PlatformHeadlessTest, SplashStandsInOnlyWhileTheEngineLeavesItUp) {
    for (bool hideSplash : {true, false}) {
        SCOPED_TRACE(hideSplash ? "splash hidden" : "splash left up");
        const std::string shot = (folder / (hideSplash ? "hidden.png" : "up.png")).string();
        options.screenshots = {{4, shot}};
        options.ticks = 4;
        options.width = 8;
        options.height = 8;
        HeadlessHost host(options);
        LoggingListener listener(host);
        listener.onStartDo = [&] {
            host.setBackgroundColor(0x102030);
            host.showSplash(true);
        };
        listener.onContextDo = [&] { host.showSplash(!hideSplash); };
        listener.onDisplayDo = [&] {
            if (host.frame() == 1) host.requestContext();
            // Frame 3 is drawn red in both passes and frame 4, where the shot is taken, is left
            // undrawn. With the splash hidden the red stays; with the splash still up the host
            // shows its color again.
            if (host.frame() == 3) {
                host.gpu().clear(1, 0, 0, 1);
                host.gpu().present();
            }
        };
        host.run(listener);

        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        const std::vector<int> expected = hideSplash ? std::vector<int>{255, 0, 0} : std::vector<int>{0x10, 0x20, 0x30};
        EXPECT_EQ((std::vector<int>{pixels[0], pixels[1], pixels[2]}), expected);
        stbi_image_free(pixels);
    }
}

TEST(PlatformRecordingDeviceTest, LogsCallsAndForgetsObjectsOnALoss) {
    platform::RecordingDevice device(16, 8);
    auto program = device.createProgram("void main() {}", "void main() {}");
    auto buffer = device.createVertexBuffer(16, true);
    auto texture = device.createTexture(64, 32);
    device.useProgram(program);
    const float block[] = {1, 2, 3, 4, 5, 6, 7, 8};
    device.setUniform4fv(program, "vc", block, 2);
    device.bindVertexBuffer(buffer, 4, {{"aPos", 2, 0}, {"aUv", 2, 2}});
    device.bindTexture(0, texture, true, false);
    device.drawTriangles(buffer, 0, 2);
    device.setBlend(platform::BlendFactor::One, platform::BlendFactor::OneMinusSrcAlpha);
    // An empty source makes creation throw, yet the attempt is logged, as the last expected line
    // shows.
    EXPECT_THROW(device.createProgram("", "void main() {}"), std::runtime_error);

    // Numbers are given out across all kinds of object, so program, buffer and texture are 1, 2
    // and 3. A count of 2 for the uniform means two groups of four, hence the eight floats
    // compared below.
    EXPECT_EQ(device.calls(), (std::vector<std::string>{
                                  "createProgram 1", "createVertexBuffer 2 16 dynamic", "createTexture 3 64 32",
                                  "useProgram 1", "setUniform4fv 1 vc 2", "bindVertexBuffer 2 4 aPos:2@0 aUv:2@2",
                                  "bindTexture 0 3 repeat nearest", "drawTriangles 2 0 2",
                                  "setBlend One OneMinusSrcAlpha", "createProgram error"}));
    EXPECT_EQ(device.counters().draws, 1);
    EXPECT_EQ(device.counters().triangles, 2);
    EXPECT_EQ(device.counters().programChanges, 1);
    // Checked first because the next line dereferences the pointer.
    ASSERT_NE(device.uniformValues(program, "vc"), nullptr);
    EXPECT_EQ(*device.uniformValues(program, "vc"), std::vector<float>(block, block + 8));

    device.loseContext();
    EXPECT_TRUE(device.isLost());
    EXPECT_EQ(device.liveBuffers() + device.liveTextures() + device.livePrograms(), 0u);
    // While the context is lost, creating gives 0 instead of a number and does not throw; after
    // the restore, numbers are given out again.
    EXPECT_EQ(device.createTexture(4, 4), 0u);
    device.restoreContext();
    EXPECT_FALSE(device.isLost());
    EXPECT_NE(device.createTexture(4, 4), 0u);
}
