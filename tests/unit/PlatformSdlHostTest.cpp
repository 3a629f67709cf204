// The desktop host on SDL's offscreen driver: a real window with a GL ES context, no display server.

#include "platform/sdl/SdlHost.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>

#include "TempFolder.h"

using platform::SdlHost;

namespace {

// Counts what the host delivers and lets a test act in each display frame.
class FrameListener : public platform::HostListener {
public:
    explicit FrameListener(SdlHost& host) : host(host) {}
    void onStart() override {}
    void onDisplayFrame() override {
        ++frames;
        if (frameAction) frameAction();
    }
    void onActivate() override {}
    void onDeactivate() override {}
    void onInput(const platform::InputEvent&) override {}
    void onContextCreated() override {}
    void onContextError(const std::string&) override {}
    void onResize(int, int) override {}
    void onCloseRequest() override { host.quit(); }
    void onExpose() override {
        ++exposes;
        host.gpu().present();
    }

    SdlHost& host;
    int frames = 0;
    int exposes = 0;
    std::function<void()> frameAction;
};

void pushExpose(SDL_Window* window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_EXPOSED;
    event.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&event);
}

class PlatformSdlHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        options.saveDir = (temp.path() / "saves").string();
    }
    testing_support::TempFolder temp{"pp-sdlhost"};
    platform::Options options;
};

}  // namespace

TEST_F(PlatformSdlHostTest, TheWindowNeverGetsLargerThanTheDisplaysUsableArea) {
    options.width = 5000;
    options.height = 3000;
    SdlHost host(options);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(host.window(), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_TRUE(w == usable.w || h == usable.h) << "as large as fits: " << w << "x" << h;
    EXPECT_NEAR(static_cast<double>(w) / h, 5.0 / 3.0, 0.01) << "the asked proportions stay";
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(host.window(), &minW, &minH);
    EXPECT_EQ(minW, 410);
    EXPECT_EQ(minH, 240);
    // The engine gets the picture of the design's proportions inside the window.
    int pictureW = 0, pictureH = 0;
    host.screenSize(pictureW, pictureH);
    EXPECT_NEAR(static_cast<double>(pictureW) / pictureH, 820.0 / 480.0, 0.01);
}

TEST_F(PlatformSdlHostTest, AnExposedWindowIsDrawnAgainWhenTheFrameDrewNothing) {
    SdlHost host(options);
    FrameListener listener(host);
    long presentsBeforeExpose = -1;
    listener.frameAction = [&] {
        switch (listener.frames) {
            case 1: host.requestContext(); break;  // from here on the host leaves the drawing to the engine
            case 3: pushExpose(host.window()); break;
            case 4: presentsBeforeExpose = host.presentCount(); break;
            case 5:
                // An exposed frame that draws anyway needs no second picture.
                pushExpose(host.window());
                break;
            case 6: host.gpu().present(); break;
            case 8: host.quit(); break;
        }
    };
    host.run(listener);
    EXPECT_EQ(listener.exposes, 1);
    EXPECT_EQ(host.presentCount(), presentsBeforeExpose + 2);
}

// Without a window manager SDL takes fullscreen as done and reports the display's size; leaving it must give the
// picture the window's own size back.
TEST_F(PlatformSdlHostTest, F11TwiceGivesThePictureTheWindowsSizeBack) {
    options.width = 820;
    options.height = 480;
    SdlHost host(options);
    FrameListener listener(host);
    auto pressF11 = [&] {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(host.window());
            event.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&event);
        }
    };
    int windowedW = 0, windowedH = 0, fullW = 0, fullH = 0, backW = 0, backH = 0;
    listener.frameAction = [&] {
        switch (listener.frames) {
            case 1: host.screenSize(windowedW, windowedH); pressF11(); break;
            case 3: host.screenSize(fullW, fullH); pressF11(); break;
            case 5: host.screenSize(backW, backH); host.quit(); break;
        }
    };
    host.run(listener);
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    ASSERT_NE(display.w, 820) << "the display must differ from the window for the test to mean anything";
    EXPECT_EQ(windowedW, 820);
    EXPECT_EQ(windowedH, 480);
    EXPECT_NE(fullW, 820) << "fullscreen was taken";
    EXPECT_EQ(backW, 820);
    EXPECT_EQ(backH, 480);
}
