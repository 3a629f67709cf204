#pragma once
// The root object of the application: start-up, the fixed-tick frame loop and the lifecycle.

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/DesignSize.h"
#include "platform/Platform.h"

namespace engine {

class MEngine : public platform::HostListener {
public:
    // ---- constants
    static constexpr double W = platform::DESIGN_WIDTH;
    static constexpr double H = platform::DESIGN_HEIGHT;
    static constexpr int fps = 60;
    static constexpr double fps_inv = 1000.0 / 60.0;
    static constexpr double PI2 = 6.283185307179586;
    static constexpr const char* filtring = "linear";
    static constexpr int SETTLE_FRAMES = 6;
    static constexpr int CONTEXT_WAIT_FRAMES = 160;
    // The most fader ticks run at once to cover the screen for the first scene.
    static constexpr int FIRST_COVER_TICKS = 600;

    enum class FramePhase { TicksBegin, DrawBegin, DrawEnd };
    using FramePhaseObserver = void (*)(FramePhase);

private:
    enum class FrameStep { None, Settle, ContextWait, FrameLoop };

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        MEngine* instance = nullptr;
        bool active = true;
        int32_t keyPresed = -1;
        double mouseX = 0;
        double mouseY = 0;
        double sizeMultiplierX = 1;
        double sizeMultiplierY = 1;
        double slowMotionLevel = 1;
        double slowMotionCounter = 0;
        std::string c_text;
        std::string c_greest;
        std::string c_classes;
        std::string c_sounds;
        std::string c_reflections;
        std::string c_sceneslib;
        std::string c_objectslib;
        std::string c_fonts;
        std::function<void()> onContextCreatedCallback;
        std::function<void()> onDeactivateCallBack;
        std::function<void()> onActivateCallBack;
        FramePhaseObserver framePhaseObserver = nullptr;
        std::future<void> dataRead_;
        int decodingAheadAt_ = 0;
        platform::Host* host_ = nullptr;
        FrameStep frameStep_ = FrameStep::None;
        double clock_ = 0;
        int stepCount_ = 0;
        int settleCounter_ = 0;
        int waitCounter_ = 0;
        bool firstTime_ = true;
        bool contextExisted_ = false;
        bool contextPending_ = false;
        bool errorSubscribed_ = false;
        bool firstFramePending_ = false;
        int screenW_ = 0;
        int screenH_ = 0;
        long ticksRun_ = 0;
        long drawsRun_ = 0;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline MEngine*& instance = classState.instance;
    static inline bool& active = classState.active;
    static inline int32_t& keyPresed = classState.keyPresed;
    static inline double& mouseX = classState.mouseX;
    static inline double& mouseY = classState.mouseY;
    static inline double& sizeMultiplierX = classState.sizeMultiplierX;
    static inline double& sizeMultiplierY = classState.sizeMultiplierY;
    static inline double& slowMotionLevel = classState.slowMotionLevel;
    static inline double& slowMotionCounter = classState.slowMotionCounter;

    // The eight data files, as UTF-8 text.
    static inline std::string &c_text = classState.c_text, &c_greest = classState.c_greest,
                              &c_classes = classState.c_classes, &c_sounds = classState.c_sounds,
                              &c_reflections = classState.c_reflections, &c_sceneslib = classState.c_sceneslib,
                              &c_objectslib = classState.c_objectslib, &c_fonts = classState.c_fonts;

    static inline std::function<void()>& onContextCreatedCallback = classState.onContextCreatedCallback;
    static inline std::function<void()>& onDeactivateCallBack = classState.onDeactivateCallBack;
    static inline std::function<void()>& onActivateCallBack = classState.onActivateCallBack;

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
    static inline FramePhaseObserver& framePhaseObserver = classState.framePhaseObserver;

protected:
    // Runs after the engine's own start: the entry object's construction work.
    virtual void onEntryStart() {}

private:
    static void settleStep();
    static void initEngine();
    static void requestContext();
    static void contextWaitStep();
    static void onContextSub();
    static void coverFirstScene();
    static void logicTick();
    static void runTicks(double now);
    static void drawFrame();
    static void notePhase(FramePhase phase) {
        if (framePhaseObserver) framePhaseObserver(phase);
    }
    static void modalDialogStep();

    // The data of the first start, read on a worker while the title card settles and the context comes;
    // awaitData() blocks each entry point from the host until it is read, as what it fills is theirs.
    static void readData();
    static void awaitData();
    static inline std::future<void>& dataRead_ = classState.dataRead_;
    // The scale at which the worker set the table's pictures decoding; 0 when it did not.
    static inline int& decodingAheadAt_ = classState.decodingAheadAt_;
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

    static inline platform::Host*& host_ = classState.host_;
    static inline FrameStep& frameStep_ = classState.frameStep_;
    static inline double& clock_ = classState.clock_;
    static inline int& stepCount_ = classState.stepCount_;
    static inline int& settleCounter_ = classState.settleCounter_;
    static inline int& waitCounter_ = classState.waitCounter_;
    static inline bool& firstTime_ = classState.firstTime_;
    static inline bool& contextExisted_ = classState.contextExisted_;
    static inline bool& contextPending_ = classState.contextPending_;
    static inline bool& errorSubscribed_ = classState.errorSubscribed_;
    // The debug output marks the end of each start-up phase, up to the first frame of the first scene.
    static inline bool& firstFramePending_ = classState.firstFramePending_;
    static inline int& screenW_ = classState.screenW_;
    static inline int& screenH_ = classState.screenH_;
    static inline long& ticksRun_ = classState.ticksRun_;
    static inline long& drawsRun_ = classState.drawsRun_;
    int bufferW_ = 0;
    int bufferH_ = 0;
};

inline MEngine::State MEngine::classState;

}  // namespace engine
