#pragma once
// The root object of the application: start-up, the fixed-tick frame loop and the lifecycle.

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace engine {

class MEngine : public platform::HostListener {
public:
    // ---- constants
    static constexpr double W = 820;
    static constexpr double H = 480;
    static constexpr int fps = 60;
    static constexpr double fps_inv = 1000.0 / 60.0;
    static constexpr double PI2 = 6.283185307179586;
    static constexpr const char* filtring = "linear";
    static constexpr int SETTLE_FRAMES = 6;
    static constexpr int CONTEXT_WAIT_FRAMES = 160;
    // The most fader ticks run at once to cover the screen for the first scene.
    static constexpr int FIRST_COVER_TICKS = 600;

    // ---- static state
    static inline MEngine* instance = nullptr;
    static inline bool active = true;
    static inline int32_t keyPresed = -1;
    static inline double mouseX = 0;
    static inline double mouseY = 0;
    static inline double sizeMultiplierX = 1;
    static inline double sizeMultiplierY = 1;
    static inline double slowMotionLevel = 1;
    static inline double slowMotionCounter = 0;

    // The eight data files, as UTF-8 text.
    static inline std::string c_text, c_greest, c_classes, c_sounds, c_reflections, c_sceneslib, c_objectslib,
        c_fonts;

    static inline std::function<void()> onContextCreatedCallback;
    static inline std::function<void()> onDeactivateCallBack;
    static inline std::function<void()> onActivateCallBack;

    explicit MEngine(platform::Host& host);
    ~MEngine() override;

    static platform::Host& host() { return *host_; }
    static bool hasHost() { return host_ != nullptr; }

    // ---- overridable
    virtual void init() {}
    virtual void onTerminate() {}

    // ---- operations
    static void slowMotion(double t = 0.08) { slowMotionLevel = t; }
    static void resetTimer();
    static void updateKeepAvake();
    static void onTerminateInner();
    static void updateMousePos(double x, double y);
    static void resizeScreen(int w, int h);
    static std::string getAppVersion();
    static void debugOut(const std::string& value);
    static void debugCLS() {}

    int bufferW() const { return bufferW_; }
    int bufferH() const { return bufferH_; }
    static double logicClock() { return clock_; }
    static long ticksRun() { return ticksRun_; }
    static long drawsRun() { return drawsRun_; }

    // ---- platform events
    void onStart() override;
    void onDisplayFrame() override;
    void onActivate() override;
    void onDeactivate() override;
    void onInput(const platform::InputEvent& event) override;
    void onContextCreated() override;
    void onContextError(const std::string& text) override;
    void onResize(int width, int height) override;
    void onCloseRequest() override;
    // Draws the scene as it stands, without a tick; not counted in drawsRun.
    void onExpose() override;

    // The frame loop itself, one call per display frame once running.
    static void onFrameGlobal();

    // Edges of a frame's work that a benchmark times: before its ticks, between the ticks and the draw, after the
    // draw. Unset in the game.
    enum class FramePhase { TicksBegin, DrawBegin, DrawEnd };
    static inline void (*framePhaseObserver)(FramePhase) = nullptr;

protected:
    // Runs after the engine's own start: the entry object's construction work.
    virtual void onEntryStart() {}

private:
    enum class FrameStep { None, Settle, ContextWait, FrameLoop };

    static void settleStep();
    static void initEngine();
    static void requestContext();
    static void contextWaitStep();
    static void onContextSub();
    static void coverFirstScene();
    static void logicTick();
    static void notePhase(FramePhase phase) {
        if (framePhaseObserver) framePhaseObserver(phase);
    }
    static void modalDialogStep();

    // The data of the first start, read on a worker while the title card settles and the context comes;
    // awaitData() blocks each entry point from the host until it is read, as what it fills is theirs.
    static void readData();
    static void awaitData();
    static inline std::future<void> dataRead_;
    // The scale at which the worker set the table's pictures decoding; 0 when it did not.
    static inline int decodingAheadAt_ = 0;
    static int textureScale(double multiplierX, double multiplierY);
    // The pictures the texture table builds at once, in its order.
    static std::vector<std::string> tableNames();

    // Loading steps of the first context, in their order.
    static void loadTexts();
    static void loadRegistries();
    static void loadFieldTypes();
    static void resolveRegistries();
    static void loadLibraries();
    static void buildTextures();
    static void initSounds();
    static void initFonts();

    static inline platform::Host* host_ = nullptr;
    static inline FrameStep frameStep_ = FrameStep::None;
    static inline double clock_ = 0;
    static inline int stepCount_ = 0;
    static inline int settleCounter_ = 0;
    static inline int waitCounter_ = 0;
    static inline bool firstTime_ = true;
    static inline bool contextExisted_ = false;
    static inline bool contextPending_ = false;
    static inline bool errorSubscribed_ = false;
    // The debug output marks the end of each start-up phase, up to the first frame of the first scene.
    static inline bool firstFramePending_ = false;
    static inline int screenW_ = 0;
    static inline int screenH_ = 0;
    static inline long ticksRun_ = 0;
    static inline long drawsRun_ = 0;
    int bufferW_ = 0;
    int bufferH_ = 0;
};

}  // namespace engine
