/*
 * Drives the application from host callbacks: start-up, a loop of fixed ticks followed by one
 * draw, and suspend, resize and exit. onStart sets up the reading of the data, onDisplayFrame
 * moves frameStep_ from Settle to ContextWait, and the delivered context leads through textures,
 * sounds, fonts and init() to FrameLoop. Nearly all state is static and shared with the reading
 * task, so entry points that touch what it fills call awaitData first. A lost context goes back
 * through ContextWait; that pass rebuilds the screen set-up and textures but skips data, sounds,
 * fonts and init().
 */
#include "engine/MEngine.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Context.h"
#include "engine/EngineClasses.h"
#include "engine/Lib.h"
#include "engine/TextureCreator.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/MButton.h"
#include "engine/reest/Reests.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Keys.h"
#include "engine/system/MLocale.h"
#include "engine/system/MT.h"
#include "engine/system/Settings.h"
#include "engine/system/TouchPoint.h"
#include "engine/system/text/MFont.h"

namespace engine {

MEngine::MEngine(platform::Host& host) {
    registerEngineClasses();
    // instance and host_ are static, so the object constructed last is the one the static methods
    // serve.
    instance = this;
    host_ = &host;
}

MEngine::~MEngine() {
    // An object that is no longer the instance leaves the shared state alone. The current one
    // waits for the reading task before clearing host_, because that task uses it.
    if (instance != this) return;
    awaitData();
    dataRead_ = {};
    instance = nullptr;
    host_ = nullptr;
    MStage::reset();
}

// ---- start-up -------------------------------------------------------------

void MEngine::onStart() {
    debugOut("start-up: host ready");
    host_->setBackgroundColor(0x000000);
    settleCounter_ = 0;
    frameStep_ = FrameStep::Settle;
    onEntryStart();
    // The data is read once: a repeated start finds either a valid future or, after the first
    // context, firstTime_ false.
    if (firstTime_ && !dataRead_.valid()) {
        int width = 0, height = 0;
        host_->screenSize(width, height);
        // Computed from the screen size because sizeMultiplierX and sizeMultiplierY are not set
        // until resizeScreen runs.
        const int scale = textureScale(width / W, height / H);
#ifdef __EMSCRIPTEN__
        // A page without threads reads the data in the frame that first needs it.
        constexpr auto policy = std::launch::deferred;
#else
        constexpr auto policy = std::launch::async;
#endif
        // An exception in the task stays in the future until get() in onContextSub rethrows it;
        // awaitData only waits and does not report it.
        dataRead_ = std::async(policy, [scale] {
            readData();
            // The first pictures decode while the card is still up; the table takes them from there.
            host_->pictures().decodeAhead(tableNames(), scale);
            decodingAheadAt_ = scale;
        });
    }
}

// resolveRegistries works on what loadRegistries has filled, so it must come after it.
void MEngine::readData() {
    loadTexts();
    loadRegistries();
    loadFieldTypes();
    resolveRegistries();
    loadLibraries();
}

void MEngine::awaitData() {
    // Waiting on a deferred future runs the task on the calling thread, so in the web build the
    // first call does the reading itself. The future stays valid for the later get().
    if (dataRead_.valid()) dataRead_.wait();
}

void MEngine::settleStep() {
    ++settleCounter_;
#ifdef __EMSCRIPTEN__
    // The page reads the data in a frame of its own while the card shows, not in the one that builds the textures.
    if (settleCounter_ == 1) awaitData();
#endif
    // With SETTLE_FRAMES at 6 this is true on the seventh frame. frameStep_ is cleared first
    // because initEngine sets it again through requestContext.
    if (settleCounter_ > SETTLE_FRAMES) {
        frameStep_ = FrameStep::None;
        initEngine();
    }
}

void MEngine::initEngine() {
    system::Keys::resetAll();
    // Stored before the context is requested, since onContextSub hands this size to resizeScreen.
    host_->screenSize(screenW_, screenH_);
    active = true;
    MStage::init(*host_);
    requestContext();
}

void MEngine::requestContext() {
    frameStep_ = FrameStep::ContextWait;
    waitCounter_ = 0;
    // A request still under way only has its wait restarted; the host is not asked twice. The
    // flags below are set before the host call, so a reply made from inside it is accepted.
    if (contextPending_) return;
    contextPending_ = true;
    errorSubscribed_ = true;
    host_->requestContext();
}

void MEngine::contextWaitStep() {
    ++waitCounter_;
    // Gives up on frame 161. contextPending_ stays true, so a late context is still taken. The
    // application ends here only if it had a context before; otherwise it stays in step None.
    if (waitCounter_ > CONTEXT_WAIT_FRAMES) {
        frameStep_ = FrameStep::None;
        errorSubscribed_ = false;
        if (contextExisted_) onTerminateInner();
    }
}

void MEngine::onContextCreated() {
    awaitData();
    if (!contextPending_) return;
    contextPending_ = false;
    onContextSub();
}

void MEngine::onContextSub() {
    // A failure while loading leaves frameStep_ at None, so no tick runs on partly loaded data.
    try {
        if (frameStep_ == FrameStep::ContextWait) frameStep_ = FrameStep::None;
        errorSubscribed_ = false;
        resizeScreen(screenW_, screenH_);
        if (firstTime_) {
            debugOut("start-up: context delivered");
            host_->setLoadingProgress(0.1);
            // Read on the worker since the start, or here when the start was not the host's; its error is thrown here.
            if (dataRead_.valid()) dataRead_.get();
            else readData();
            host_->setLoadingProgress(0.3);
            debugOut("version " + getAppVersion());
            debugOut("start-up: data read");
            host_->setLoadingProgress(0.5);
        }
        // Textures belong to the context and are built for each one delivered, unlike the steps in
        // the firstTime_ blocks.
        buildTextures();
        if (firstTime_) {
            debugOut("start-up: textures built");
            host_->setLoadingProgress(0.7);
            initSounds();
            debugOut("start-up: sounds ready");
            host_->setLoadingProgress(0.85);
            initFonts();
            debugOut("start-up: fonts ready");
            host_->setLoadingProgress(1.0);
            // Read before init(), which may set the current scene; the fader is run ahead only if
            // there was none.
            const bool hadScene = MStage::currentScene != nullptr;
            instance->init();
            if (!hadScene) coverFirstScene();
            debugOut("start-up: first scene shown");
            firstFramePending_ = true;
        }
        frameStep_ = FrameStep::FrameLoop;
        // Without this the time spent loading would count as ticks owed.
        resetTimer();
        firstTime_ = false;
        contextExisted_ = true;
        if (onContextCreatedCallback) onContextCreatedCallback();
    } catch (const std::exception& e) {
        host_->fatalError(e.what());
    }
}

// No scene has been on the screen yet (the title card was), so there is nothing to fade from: the fader's
// ticks up to its switch run at once, and the first scene appears under a full cover with the fade-out only.
// An error in them is a tick's error, as it would be in the frame loop.
void MEngine::coverFirstScene() {
    try {
        // The limit of 600 ticks, ten seconds at 60 per second, keeps a fader that never switches
        // from blocking start-up.
        for (int tick = 0; tick < FIRST_COVER_TICKS && MStage::currentFader && !MStage::showStack.empty(); ++tick)
            MStage::currentFader->updateInner();
    } catch (const std::exception& e) {
        debugOut(std::string("tick error: ") + e.what());
    }
}

void MEngine::onContextError(const std::string& text) {
    awaitData();
    // An error counts only between a request and its delivery or time-out. Before the first
    // context it is fatal; after one it leads to the normal exit, which saves progress.
    if (!errorSubscribed_) return;
    if (contextExisted_) {
        errorSubscribed_ = false;
        onTerminateInner();
    } else {
        host_->fatalError(text);
    }
}

void MEngine::loadTexts() { system::MLocale::init(*host_, c_text); }
void MEngine::loadRegistries() {
    reest::Reests::greest.fromXML(c_greest);
    reest::Reests::oreest.fromXML(c_classes);
    reest::Reests::sreest.fromXML(c_sounds);
}

void MEngine::loadFieldTypes() { Lib::reflectionsFromXML(c_reflections); }

void MEngine::resolveRegistries() {
    reest::Reests::greest.initTextureRectangleData();
    reest::Reests::oreest.initClassesData();
    reest::Reests::sreest.initClassesData();
}
void MEngine::loadLibraries() { Lib::fromXML(c_sceneslib, c_objectslib); }

int MEngine::textureScale(double multiplierX, double multiplierY) {
    // The larger ratio decides, so reaching HDsize in one direction is enough for scale 2.
    return std::max(multiplierX, multiplierY) >= TextureCreator::HDsize ? 2 : 1;
}

std::vector<std::string> MEngine::tableNames() {
    std::vector<std::string> names;
    for (const auto& record : reest::Reests::greest.items) {
        // Null records and records holding something other than a Picture both give null here and
        // are passed over.
        const auto* picture = record ? std::get_if<reest::Picture>(&record->c) : nullptr;
        if (picture && system::MT::groupOf(record->className).empty()) names.push_back(picture->name);
    }
    return names;
}

// The table's ungrouped pictures, in ID order as it builds them, decode on worker threads while it uploads them
// (from the data's reading on, at the scale of the screen then).
void MEngine::buildTextures() {
    const int scale = textureScale(sizeMultiplierX, sizeMultiplierY);
    platform::PictureSource& pictures = host_->pictures();
    // Taking the value also clears it, so the early decoding counts once. If it ran at 1 and the
    // screen now needs 2, or a later context finds 0, decoding starts again at the current scale.
    if (std::exchange(decodingAheadAt_, 0) != scale) pictures.decodeAhead(tableNames(), scale);
    try {
        system::MT::initAll();
    } catch (...) {
        // Pictures decoded ahead are dropped on failure too; the rethrow takes the error to
        // onContextSub.
        pictures.dropAhead();
        throw;
    }
    pictures.dropAhead();
}
void MEngine::initSounds() { sound::Sounder::initAllSounds(); }
void MEngine::initFonts() {
    system::text::MFont::fromXML(c_fonts);
    MTextField::resetFonts();
}

// ---- the frame loop -------------------------------------------------------

void MEngine::onDisplayFrame() {
    // One step runs per display frame; a step that changes frameStep_ takes effect on the next.
    switch (frameStep_) {
    case FrameStep::Settle: settleStep(); break;
    case FrameStep::ContextWait: contextWaitStep(); break;
    case FrameStep::FrameLoop: onFrameGlobal(); break;
    case FrameStep::None: break;
    }
}

void MEngine::onFrameGlobal() {
    // requestContext switches to ContextWait, so the loop pauses until a context arrives. In the
    // background nothing is requested until the application is active again.
    if (host_->gpu().isLost()) {
        if (active) requestContext();
        return;
    }
    sound::Sounder::onFrame();
    const double now = host_->nowMs();
    if (slowMotionLevel < 1) {
        // Slow motion wears off by 1.8 % per display frame: from 0.08 it takes about 142 frames to
        // return to 1. A level of 0 would stay 0, as the growth is a multiplication.
        slowMotionLevel *= 1.018;
        if (slowMotionLevel > 1) slowMotionLevel = 1;
    }
    if (active) {
        stepCount_ = 0;
        // Frames that come before a tick is due neither tick nor draw; on a 120 Hz display that is
        // about every second one.
        if (now - clock_ > fps_inv) {
            notePhase(FramePhase::TicksBegin);
            runTicks(now);
            notePhase(FramePhase::DrawBegin);
            drawFrame();
            notePhase(FramePhase::DrawEnd);
        }
    } else {
        // No tick clears the list in the background, and the dialog's buttons add themselves every frame.
        MButton::clearAllButtonsList();
        modalDialogStep();
        // Keeps time spent in the background from being owed as ticks.
        clock_ = now;
    }
}

// The ticks the clock is behind, at most three; a fourth puts the clock at now instead.
void MEngine::runTicks(double now) {
    while (now - clock_ > fps_inv) {
        // Moving by whole ticks carries the remainder over: 40 ms behind gives two steps and
        // leaves about 6.7 ms, while 100 ms gives three and drops the rest.
        clock_ += fps_inv;
        ++stepCount_;
        if (stepCount_ == 4) {
            clock_ = now;
            break;
        }
        // Collects fractions of a tick: at a steady level of 0.25 every fourth step runs the
        // logic. Subtracting 1 instead of zeroing keeps the remainder, so the average rate matches
        // the level.
        slowMotionCounter += slowMotionLevel;
        if (slowMotionCounter >= 1) {
            slowMotionCounter -= 1;
            logicTick();
        }
    }
}

void MEngine::drawFrame() {
    // Asked again because ticks have run since the test in onFrameGlobal.
    if (host_->gpu().isLost()) return;
    try {
        MStage::renderGlobal();
        ++drawsRun_;
        if (firstFramePending_ && MStage::showStack.empty()) {
            firstFramePending_ = false;
            debugOut("start-up: first frame drawn");
        }
    } catch (const std::exception& e) {
        debugOut(std::string("render error: ") + e.what());
    }
}

void MEngine::logicTick() {
    // An exception costs the rest of this tick only, and the loop goes on. ticksRun_ rises before
    // the work and so includes failed ticks, whereas drawsRun_ rises after a draw that succeeded.
    try {
        ++ticksRun_;
        MStage::updateGlobal();
        modalDialogStep();
        MStage::updatePointerOverButton();
    } catch (const std::exception& e) {
        debugOut(std::string("tick error: ") + e.what());
    }
}

void MEngine::modalDialogStep() {
    if (MDisplayObjectContainer* dialog = MStage::modalDialog) {
        dialog->updateInner();
        if (MStage::modalHidding) {
            dialog->alpha -= 0.1;
            // Tested with <= because repeated steps of 0.1 need not land exactly on 0.
            if (dialog->alpha <= 0) MStage::modalDialogRemove();
        }
    }
    // Cleared with or without a dialog, after the scene and the dialog had their turn, so a key
    // code does not outlast the step.
    keyPresed = -1;
}

void MEngine::resetTimer() { clock_ = host_->nowMs(); }

// ---- screen and pointer ---------------------------------------------------

void MEngine::resizeScreen(int w, int h) {
    sizeMultiplierX = w / W;
    sizeMultiplierY = h / H;
    screenW_ = w;
    screenH_ = h;
    platform::GpuDevice& gpu = host_->gpu();
    MStage::setContext(&gpu);
    gpu.configureBackBuffer(w, h);
    Context::init(gpu);
    if (instance) {
        instance->bufferW_ = w;
        instance->bufferH_ = h;
    }
}

void MEngine::onResize(int width, int height) {
    awaitData();
    // Without a live context only the size is remembered; onContextSub applies it once a context
    // arrives.
    if (contextExisted_ && !host_->gpu().isLost()) {
        resizeScreen(width, height);
    } else {
        screenW_ = width;
        screenH_ = height;
    }
}

void MEngine::updateMousePos(double x, double y) {
    // Positions are kept in design units: with a multiplier of 2, x = 300 becomes 150. One beyond
    // twice the design area, or arriving while is_click is false, leaves the previous position in
    // place.
    if (system::Keys::is_click && x < 2 * W * sizeMultiplierX && y < 2 * H * sizeMultiplierY) {
        mouseX = x / sizeMultiplierX;
        mouseY = y / sizeMultiplierY;
    }
}

void MEngine::onInput(const platform::InputEvent& event) {
    awaitData();
    MStage::onInput(event);
}

// ---- lifecycle ------------------------------------------------------------

void MEngine::updateKeepAvake() {
    if (!host_) return;
    // Having no current scene counts as not asking to stay awake.
    bool keep = MStage::currentScene && MStage::currentScene->keepAvake;
    host_->setIdleMode(keep ? platform::IdleMode::KeepAwake : platform::IdleMode::Normal);
}

void MEngine::onDeactivate() {
    awaitData();
    host_->setIdleMode(platform::IdleMode::Normal);
    if (onDeactivateCallBack) onDeactivateCallBack();
    // Stops the music once even if the host reports deactivation twice; the steps outside this
    // block run on each call.
    if (active) {
        active = false;
        keyPresed = -1;
        sound::Music::deactivate();
    }
    // Held touches and keys are forgotten because their release may not reach an application in
    // the background.
    system::TouchPoint::clear();
    system::Keys::resetAll();
    // Progress counted since the last ten-second save goes with the stores, so leaving loses none of it.
    achievements::AchievementButton::saveAll();
    system::Settings::flush();
    MStage::onMouseUpGlobal(nullptr);
}

void MEngine::onActivate() {
    awaitData();
    active = true;
    updateKeepAvake();
    if (onActivateCallBack) onActivateCallBack();
    sound::Music::activate();
    // Comes last, so neither the pause nor the callback above is owed as ticks.
    resetTimer();
}

void MEngine::onCloseRequest() {
    awaitData();
    onTerminateInner();
}

void MEngine::onExpose() {
    awaitData();
    // Before FrameLoop the textures and the first scene may not exist yet, so there is nothing to
    // redraw.
    if (frameStep_ != FrameStep::FrameLoop || host_->gpu().isLost()) return;
    try {
        MStage::renderGlobal();
    } catch (const std::exception& e) {
        debugOut(std::string("render error: ") + e.what());
    }
}

// The common exit for a close request, a context error and a context time-out. Saving comes first,
// so a failing handler cannot cost progress, and quit() last, so the handlers still have a running
// host.
void MEngine::onTerminateInner() {
    achievements::AchievementButton::saveAll();
    system::Settings::flush();
    if (instance) instance->onTerminate();
    if (MStage::onExitCallback) MStage::onExitCallback();
    host_->quit();
}

std::string MEngine::getAppVersion() {
    std::string v = host_ ? host_->appVersion() : std::string();
    return v.empty() ? "v n/a" : v;
}

void MEngine::debugOut(const std::string& value) {
    // The text is built by the caller before this test, so its cost is paid even with debugging
    // off.
    if (host_ && host_->debugEnabled()) host_->debugOut(value);
}

}  // namespace engine
