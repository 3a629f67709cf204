/*
 * Keeps one scene on screen, with a dialog and a fader drawn over it, and moves between scenes
 * through a stack. A change pushes scenes on showStack and calls closeCurrentScene, which loads a
 * fader; when the fader's timeline reaches faderShoot, switchScene hides the old scene, pops the
 * top of the stack and shows it, and faderEnd removes the fader. Scene hooks may ask for more
 * changes meanwhile; these are counted and run afterwards. Input and updates pass by the scene
 * while a dialog is open, and input also while a fader runs.
 */
#include "engine/MStage.h"

#include <algorithm>
#include <exception>

#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MDisplayObjectContainer.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/MScene.h"
#include "engine/MSlice9.h"
#include "engine/MTextField.h"
#include "engine/sound/Music.h"
#include "engine/sound/SoundVols.h"
#include "engine/system/CallPath.h"
#include "engine/system/ClassInfo.h"
#include "engine/system/Helpers.h"
#include "engine/system/Keys.h"
#include "engine/system/MLocale.h"
#include "engine/system/Settings.h"
#include "engine/system/SureQuesion.h"
#include "engine/system/TouchPoint.h"

namespace engine {

using platform::InputEvent;
using sound::Music;
using sound::SoundVols;
using system::Keys;
using system::TouchPoint;
using system::Value;

// ---- scene changes ------------------------------------------------------

void MStage::ensureTrophyRoom() {
    // Loaded on first need and kept for later calls; its alpha is put back to 1 each time,
    // whatever it was left at.
    if (!trophyRoom_) trophyRoom_ = Lib::loadScene("trophyRoom");
    trophyRoom_->alpha = 1;
}

void MStage::showItSceneNow(const std::string& sceneName, const std::string& faderType) {
    ensureTrophyRoom();
    showItSceneNow(Lib::loadScene(sceneName), faderType);
}

// The current scene goes on the stack below the new one, so it comes back when the new one closes.
// With [A] stacked and B current, showing C makes [A, B, C]; the switch pops C and leaves [A, B].
// A scene marked isNoStackable is left out, so the switch disposes it unless it is stacked
// elsewhere.
void MStage::showItSceneNow(MScene* scene, const std::string& faderType) {
    ensureTrophyRoom();
    if (currentScene) {
        if (!currentScene->isNoStackable) showStack.push_back(currentScene);
    } else {
        // The fader needs a scene to take its default name from and to hang on. This one is not
        // pushed, so closing the new scene does not lead back to it.
        currentScene = Lib::loadScene("");
    }
    showStack.push_back(scene);
    closeCurrentScene(faderType);
}

// Stacks the scene without starting a switch. The last one pushed is the first one shown.
void MStage::showItSceneLater(MScene* scene) { showStack.push_back(scene); }

void MStage::showItSceneLater(const std::string& sceneName) { showItSceneLater(Lib::loadScene(sceneName)); }

// Starts the change to the scene on top of showStack, and does nothing when the stack is empty.
// The fader's name comes from the argument, else from the current scene's faderType, else it is
// "defaultFader". The switch itself normally waits for the fader's timeline.
void MStage::closeCurrentScene(const std::string& faderType) {
    if (showStack.empty()) return;
    if (SHOOTTIME) {
        // Carried out by the running switch once it has finished, without a second fader.
        ++pendingSwitches_;
        return;
    }
    std::string name = faderType;
    if (name.empty() && currentScene) name = currentScene->faderType;
    if (name.empty()) name = "defaultFader";
    // The new fader is loaded and checked before the old one goes, so a failed load leaves a
    // running fader in place.
    auto* fader = Lib::load<MDisplayObjectContainer>(name);
    if (!fader) throw std::runtime_error("a fader must be a container: " + name);
    // A fader still running is replaced. If it had not switched yet, its scene is still on the
    // stack for the new fader.
    disposeOverlay(currentFader);
    currentFader = fader;
    fader->parent = currentScene;
    if (callsFaderShoot(*fader)) return;
    // A fader whose timeline never switches would cover the screen for good.
    MEngine::debugOut("fader \"" + name + "\" has no timeline that switches the scene; switching at once");
    // faderEnd must run on both paths, or a failing scene hook would leave the fader over the
    // screen and the scene without input.
    try {
        faderShoot();
    } catch (...) {
        faderEnd();
        throw;
    }
    faderEnd();
}

// Searches the node's own keyframes, then its children, depth first. The call must equal the
// joined path exactly, so renaming the class or the method without the data makes faders switch at
// once instead of at their keyframe.
bool MStage::callsFaderShoot(const MDisplayObject& node) {
    static const std::string shoot = system::joinPath({"engine.MStage", "faderShoot"});
    if (const auto* clip = dynamic_cast<const MMovieClip*>(&node))
        for (const tween::TimeLineField* track : clip->timeline)
            for (const tween::TimelineKeyframe* key : track->frames)
                if (key->call == shoot) return true;
    if (const auto* box = dynamic_cast<const MDisplayObjectContainer*>(&node))
        for (const MDisplayObject* child : box->childrens)
            if (callsFaderShoot(*child)) return true;
    return false;
}

bool MStage::onStack(const MScene* scene) {
    return std::find(showStack.begin(), showStack.end(), scene) != showStack.end();
}

// Pop the scene from showStack before calling this; while an entry is left, the scene counts as
// used and is kept.
void MStage::disposeUnused(MScene* scene) {
    if (scene && scene != currentScene && !onStack(scene)) Lib::disposeObjectAndChildrens(scene);
}

// Drops what lies between the current scene and the bottom of the stack, then fades to the bottom
// one. With [A, B, C] stacked and D current, C and B go, A is shown and the switch takes care of
// D. An empty stack changes nothing.
void MStage::closeAllScenes() {
    while (showStack.size() > 1) {
        MScene* top = showStack.back();
        showStack.pop_back();
        disposeUnused(top);
    }
    if (showStack.size() == 1) closeCurrentScene();
}

// Works from the top and stops at the first scene of another class, so matching scenes below that
// one stay. The current scene is not touched and no switch starts.
void MStage::closeAllScenesOfType(const system::ClassInfo& cls) {
    while (!showStack.empty() && system::ClassRegistry::isInstance(*showStack.back(), cls)) {
        MScene* top = showStack.back();
        showStack.pop_back();
        disposeUnused(top);
    }
}

// Must run while the old scene still exists, as its hook and music fields are used here. Each
// guarded step stands alone: a failing onHide does not keep the settings from being flushed.
void MStage::hideCurrentScene(std::exception_ptr& failure) {
    if (currentScene) {
        if (!currentScene->isStatic) Music::resetPosition(currentScene->music_intro, currentScene->music_loop);
        guarded(failure, [] { currentScene->onHide(); });
    }
    guarded(failure, [] { system::Settings::flush(); });
    MButton::onSceneHide();
    MSlice9::onSceneHide();
    MTextField::onSceneHide();
}

// Expects currentScene to be the new scene already. Failures are collected, so a broken hook still
// leaves the scene with its buttons set up and its music step tried.
void MStage::showCurrentScene(std::exception_ptr& failure) {
    // Scroll and press belong to the old scene. Without this the new scene would go on scrolling,
    // and would get the release of a press it never saw.
    scrollX = scrollY = 0;
    curX_ = curY_ = lagX_ = lagY_ = 0;
    pressInScene_ = false;
    mouseDownX = NO_PRESS;
    setupSoundButtons();
    guarded(failure, [] {
        currentScene->onShowRecursive();
        currentScene->recalcGlobalsRecursive();
    });
    // Comes after the recalculation above, so the hook can read global positions.
    guarded(failure, [] { currentScene->onShow(); });
    MEngine::updateKeepAvake();
    guarded(failure, [] {
        Music::setSceneMusVol(currentScene->music_volume());
        Music::playMusic(currentScene->music_intro, currentScene->music_loop);
    });
}

// The order matters: the dialog goes first, while the scene it hangs on still exists, then the old
// scene is hidden, disposed if unused, and replaced.
void MStage::switchScene(std::exception_ptr& failure) {
    guarded(failure, [] { modalDialogRemove(); });
    hideCurrentScene(failure);
    // Tested before the pop, so a scene that is both current and next on the stack is found there
    // and kept rather than disposed just before it is shown.
    if (currentScene && !onStack(currentScene))
        guarded(failure, [] { Lib::disposeObjectAndChildrens(currentScene); });
    currentScene = showStack.back();
    showStack.pop_back();
    // The fader outlives the switch, and its former parent may just have been disposed.
    if (currentFader) currentFader->parent = currentScene;
    showCurrentScene(failure);
}

// Does the switch at the moment the fader's timeline asks for it. A call made while a switch runs
// is counted and carried out by the loop below.
void MStage::faderShoot() {
    if (SHOOTTIME) {
        ++pendingSwitches_;
        return;
    }
    // A second shoot with nothing left to show would leave the screen without a scene.
    if (!currentFader || showStack.empty()) return;
    // A hook that fails does not stop the switch: it is finished, and the first failure is passed on.
    std::exception_ptr failure;
    // Set before any hook runs, so that requests from hooks are counted instead of starting a
    // switch inside this one.
    SHOOTTIME = true;
    pendingSwitches_ = 0;
    switchScene(failure);
    // If B's onShow calls showItSceneNow(C), B and C are pushed and one switch is pending; the
    // loop then pops C and leaves B to come back to. Requests left over once the stack is empty
    // are dropped.
    while (pendingSwitches_ > 0 && !showStack.empty()) {
        --pendingSwitches_;
        switchScene(failure);
    }
    pendingSwitches_ = 0;
    // Cleared before the failure is passed on; otherwise later changes would be counted for ever
    // and not carried out.
    SHOOTTIME = false;
    if (failure) std::rethrow_exception(failure);
}

void MStage::faderEnd() {
    if (!currentFader) return;
    disposeOverlay(currentFader);
}

// Takes the caller's pointer by reference and clears it before disposing, so code that runs during
// disposal no longer finds the overlay. Null is accepted.
void MStage::disposeOverlay(MDisplayObjectContainer*& overlay) {
    if (!overlay) return;
    MDisplayObjectContainer* o = overlay;
    overlay = nullptr;
    o->parent = nullptr;
    Lib::disposeObjectAndChildrens(o);
}

// ---- music and effects buttons -------------------------------------------

void MStage::setupSoundButtons() {
    // Frame 0 stands for off, and the last frame for full volume. With 5 frames and a volume of
    // 0.5 the button starts on frame (5 − 1) × 0.5 = 2. Scenes without such a button pass null.
    auto setup = [](MButton* b, bool music) {
        if (!b) return;
        int n = b->totalFrames();
        bool on = music ? SoundVols::musON : SoundVols::fxON;
        double vol = music ? SoundVols::musVol : SoundVols::fxVol;
        b->frame = on ? Value::numberToInt((n - 1) * vol) : 0;
        b->clickCallback = [b, music] { soundButtonClicked(*b, music); };
    };
    setup(currentScene->musicButton, true);
    setup(currentScene->fxButton, false);
}

void MStage::soundButtonClicked(MButton& button, bool music) {
    int n = button.totalFrames();
    int next = button.frame + 1;
    // Past the last frame the cycle returns to off. The n < 2 test also keeps n − 1 = 0 out of the
    // division below.
    if (next >= n || n < 2) {
        button.frame = 0;
        music ? SoundVols::enableMusic(false) : SoundVols::enableFX(false);
        return;
    }
    button.frame = next;
    // With 5 frames, a click on frame 1 gives next = 2 and a volume of 2 / 4 = 0.5.
    double vol = static_cast<double>(next) / (n - 1);
    if (music) {
        SoundVols::enableMusic(true);
        SoundVols::setMusicVol(vol);
    } else {
        SoundVols::enableFX(true);
        SoundVols::setFXVol(vol);
    }
}

// ---- modal dialogs --------------------------------------------------------

void MStage::showQuestion(const std::string& title, const std::string& message, const std::string& yesLabel,
                          std::function<void()> onYes, const std::string& noLabel, std::function<void()> onNo) {
    // Loaded and checked before makeItModal removes anything, so a failure here leaves the open
    // dialog as it was.
    auto* question = Lib::load<MDisplayObjectContainer>("sureQuestion");
    if (!question) throw std::runtime_error("sureQuestion must be a container");
    makeItModal(question);
    system::SureQuesion::init(question, title, message, yesLabel, std::move(onYes), noLabel, std::move(onNo));
}

// Replaces whatever dialog is open. The removal must come before the assignment, or the new
// container would be the one disposed.
void MStage::makeItModal(MDisplayObjectContainer* container) {
    mouseDownX = NO_PRESS;
    modalDialogRemove();
    modalDialog = container;
    container->parent = currentScene;
    MButton::onSceneHide();
    // Needed after modalDialog is set: the same call inside modalDialogRemove is made while there
    // is no dialog.
    Music::volSettingsChanged();
}

// Starts the hiding but leaves the dialog in place, so the scene stays blocked until
// modalDialogRemove. modalHidding is set before the callback, so a repeated call returns and the
// callback runs once per hiding.
void MStage::hideQuestion() {
    if (!modalDialog || modalHidding) return;
    system::SureQuesion::disableQuestion(modalDialog);
    modalHidding = true;
    if (onModalDialogueHide) onModalDialogueHide();
}

// Removes the dialog at once, without calling onModalDialogueHide, and ends a pause as well.
void MStage::modalDialogRemove() {
    if (paused_ && host_) host_->setHandCursor(false);
    paused_ = false;
    if (modalDialog) {
        MButton::onSceneHide();
        disposeOverlay(modalDialog);
    }
    modalHidding = false;
    // Left out during a switch, where showCurrentScene sets the music volume later.
    if (!SHOOTTIME) Music::volSettingsChanged();
}

// An open dialog already blocks the scene, so pausing then does nothing, and neither does a second
// pause. A dialog on its way out is replaced by the label.
void MStage::pause() {
    if (modalDialog && !modalHidding) return;
    auto* label = Lib::load<MDisplayObjectContainer>("pauseLabel");
    if (!label) throw std::runtime_error("pauseLabel must be a container");
    modalHidding = false;
    disposeOverlay(modalDialog);
    paused_ = true;
    modalDialog = label;
    label->parent = currentScene;
    if (host_) host_->setHandCursor(true);
}

// The panel gets no callbacks; the caller takes it away with modalDialogRemove, or the next scene
// switch does.
void MStage::showWaitScreen() {
    auto* panel = Lib::load<MDisplayObjectContainer>("waitPanel");
    if (!panel) throw std::runtime_error("waitPanel must be a container");
    makeItModal(panel);
}

void MStage::exitQuestion() {
    using system::MLocale;
    showQuestion(MLocale::g("SUREEXIT_TITLE"), MLocale::g("SUREEXIT_TEXT"), MLocale::g("YES"),
                 [] { MEngine::onTerminateInner(); }, MLocale::g("NO"), [] { hideQuestion(); });
}

void MStage::openURL(const std::string& url) {
    if (host_) host_->openUrl(url);
}

// ---- per tick and per frame -----------------------------------------------

void MStage::init(platform::Host& host) { host_ = &host; }

void MStage::updateGlobal() {
    if (!Keys::is_click) {
        scrollX = system::stepTo(scrollX, 0, SCROLL_DECAY);
        scrollY = system::stepTo(scrollY, 0, SCROLL_DECAY);
    } else {
        // Each tick covers half of the distance the lagging point is behind. After a drag from 100
        // to 140, scrollX is 20, then 10, then 5, adding up towards 40.
        scrollX = (curX_ - lagX_) / 2;
        lagX_ += scrollX;
        scrollY = (curY_ - lagY_) / 2;
        lagY_ += scrollY;
    }
    MButton::clearAllButtonsList();
    // A dialog or an inactive engine stops the scene but not the fader, whose timeline must go on
    // to reach faderShoot and faderEnd.
    if (MEngine::active && !modalDialog && currentScene) currentScene->updateInner();
    if (currentFader) currentFader->updateInner();
}

void MStage::renderGlobal() {
    if (!gpu_) return;
    if (currentScene)
        gpu_->clear(static_cast<float>(currentScene->bgR), static_cast<float>(currentScene->bgG),
                    static_cast<float>(currentScene->bgB), 1);
    else
        gpu_->clear(0, 0, 0, 1);
    // Drawing order is stacking order: the dialog covers the scene, and the fader covers both.
    if (currentScene) currentScene->renderInner();
    if (modalDialog) modalDialog->renderInner();
    if (currentFader) currentFader->renderInner();
    gpu_->present();
}

// ---- input ----------------------------------------------------------------

void MStage::onInput(const InputEvent& e) {
    using T = InputEvent::Type;
    const bool mouse = e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp;
    if (mouse) {
        hovering_ = true;
        // Window to design units: x = 300 with a multiplier of 1.5 is 200.
        hoverX_ = e.x / MEngine::sizeMultiplierX;
        hoverY_ = e.y / MEngine::sizeMultiplierY;
    }
    switch (e.type) {
    case T::PointerDown:
        Keys::onMouseDown();
        onMouseDownGlobal(e.x, e.y);
        break;
    case T::PointerMove: onMouseMoveGlobal(e.x, e.y); break;
    case T::PointerUp:
        Keys::onMouseUp();
        onMouseUpGlobal(&e);
        break;
    case T::TouchBegin:
        Keys::onTouchBegin();
        // Must come first, since the touch point and the button lookup use the position it sets.
        MEngine::updateMousePos(e.x, e.y);
        TouchPoint::touchBegin(e.touchId, MEngine::mouseX, MEngine::mouseY, MButton::buttonUnderMouse());
        break;
    case T::TouchMove:
        MEngine::updateMousePos(e.x, e.y);
        TouchPoint::touchMove(e.touchId, MEngine::mouseX, MEngine::mouseY);
        break;
    case T::TouchEnd:
        Keys::onTouchEnd();
        TouchPoint::touchEnd(e.touchId);
        break;
    case T::KeyDown: onKeyDownGlobal(e); break;
    case T::KeyUp: Keys::onKeyUp(e.key); break;
    case T::Wheel:
        if (!modalDialog && currentScene && !currentFader) currentScene->onMouseWheel(e.wheelX, e.wheelY);
        break;
    }
    // Done after the handlers, as they may have opened a dialog or changed the scene under the
    // mouse.
    if (mouse) updatePointerOverButton();
}

void MStage::updatePointerOverButton() {
    if (host_) host_->setPointerOverButton(hovering_ && MButton::buttonAt(hoverX_, hoverY_) != nullptr);
}

void MStage::onMouseDownGlobal(double x, double y) {
    MEngine::updateMousePos(x, y);
    mouseDownX = MEngine::mouseX;
    mouseDownY = MEngine::mouseY;
    MButton::onMouseDown();
    // Tested after MButton has had the press, so a dialog or fader opened by then keeps it from
    // the scene.
    if (!modalDialog && currentScene && !currentFader) {
        // Both points start at the press, so the first tick scrolls by 0 instead of jumping from
        // the last drag.
        curX_ = lagX_ = MEngine::mouseX;
        curY_ = lagY_ = MEngine::mouseY;
        pressInScene_ = true;
        currentScene->onMouseDown(MEngine::mouseX, MEngine::mouseY);
    } else if (paused_) {
        // Any press ends a pause. The keys are reset last, so the press that resumed the game does
        // not count as held.
        MEngine::active = true;
        modalDialogRemove();
        Keys::resetAll();
    }
}

void MStage::onMouseMoveGlobal(double x, double y) {
    MEngine::updateMousePos(x, y);
    MButton::onMouseMove();
    if (!modalDialog && currentScene && !currentFader) {
        // The scene hears of each move, but the drag point follows only while the button is held.
        if (Keys::is_click) {
            curX_ = MEngine::mouseX;
            curY_ = MEngine::mouseY;
        }
        currentScene->onMouseMove(MEngine::mouseX, MEngine::mouseY);
    }
}

void MStage::onMouseUpGlobal(const InputEvent* e) {
    if (e) MEngine::updateMousePos(e->x, e->y);
    MButton::onMouseUp();
    // A release reaches the scene only if its press did, so one that began on a dialog or an
    // earlier scene is ignored.
    if (!modalDialog && currentScene && !currentFader && pressInScene_) {
        pressInScene_ = false;
        currentScene->onMouseUp(MEngine::mouseX, MEngine::mouseY);
    }
}

void MStage::onKeyDownGlobal(const InputEvent& e) {
    int32_t code = e.key;
    Keys::onKeyDown(code);
    if (code == platform::keycode::Escape) e.suppressDefault = true;
    if (modalDialog) {
        // Escape is the dialog's back action; other keys click the dialog's buttons by their hot keys.
        if (code == platform::keycode::Escape) system::SureQuesion::backPressed(modalDialog);
        else MButton::onKeyDown(code);
        return;
    }
    // With nothing to go back to, Escape offers to quit, even during a fade. Otherwise the scene
    // gets it like any other key.
    if (code == platform::keycode::Escape && showStack.empty()) {
        exitQuestion();
        return;
    }
    if (currentScene && !currentFader) {
        currentScene->onKeyDown(code);
        MButton::onKeyDown(code);
    }
}

// Pointers are dropped without disposing what they point to. The host and GPU device are forgotten
// too, so init and setContext must be called again.
void MStage::reset() { resetState(); }

// ---- data-facing members --------------------------------------------------

void MStage::describe(system::ClassBuilder<MStage>& b) {
    // These names are what data refers to; callsFaderShoot looks for "faderShoot" in keyframes.
    // The scene, dialog and fader have no setter, so data can read but not replace them.
    b.staticField("currentScene", [] { return Value(static_cast<system::Reflected*>(currentScene)); })
        .staticField("modalDialog", [] { return Value(static_cast<system::Reflected*>(modalDialog)); })
        .staticField("currentFader", [] { return Value(static_cast<system::Reflected*>(currentFader)); })
        .staticField(
            "scrollX", [] { return Value(scrollX); }, [](const Value& v) { scrollX = v.toNumber(); })
        .staticField(
            "scrollY", [] { return Value(scrollY); }, [](const Value& v) { scrollY = v.toNumber(); })
        .staticMethod("showItSceneNow", [](const std::string& a) { showItSceneNow(a); })
        .staticMethod("showItSceneLater", [](const std::string& a) { showItSceneLater(a); })
        .staticMethod("closeCurrentScene", [](const std::string& a) { closeCurrentScene(a); })
        .staticMethod("closeAllScenes", closeAllScenes)
        .staticMethod("faderShoot", faderShoot)
        .staticMethod("faderEnd", faderEnd)
        .staticMethod("hideQuestion", hideQuestion)
        .staticMethod("modalDialogRemove", modalDialogRemove)
        .staticMethod("pause", pause)
        .staticMethod("showWaitScreen", showWaitScreen)
        .staticMethod("exitQuestion", exitQuestion)
        .staticMethod("openURL", [](const std::string& a) { openURL(a); })
        .staticMethod("openMoreGames", openMoreGames);
}

}  // namespace engine
