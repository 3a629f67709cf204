#pragma once
// What is on screen: the current scene, the back stack, the fader, the modal dialog; input routing.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/system/ClassBuilder.h"
#include "engine/system/Reflected.h"
#include "platform/Platform.h"

namespace engine {

class MDisplayObject;
class MDisplayObjectContainer;
class MScene;
class MButton;

namespace system {
class ClassInfo;
}

class MStage : public system::Reflected {
public:
    MStage() = delete;

    // ---- state
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        MScene* currentScene = nullptr;
        std::vector<MScene*> showStack;
        MDisplayObjectContainer* currentFader = nullptr;
        MDisplayObjectContainer* modalDialog = nullptr;
        bool modalHidding = false;
        bool SHOOTTIME = false;
        std::function<void()> onExitCallback;
        std::function<void()> onModalDialogueHide;
        double scrollX = 0;
        double scrollY = 0;
        double mouseDownX = -10000;
        double mouseDownY = -10000;
        platform::Host* host_ = nullptr;
        platform::GpuDevice* gpu_ = nullptr;
        MScene* trophyRoom_ = nullptr;
        bool paused_ = false;
        int pendingSwitches_ = 0;
        bool pressInScene_ = false;
        double curX_ = 0;
        double curY_ = 0;
        double lagX_ = 0;
        double lagY_ = 0;
        bool hovering_ = false;
        double hoverX_ = 0;
        double hoverY_ = 0;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline MScene*& currentScene = classState.currentScene;
    static inline std::vector<MScene*>& showStack = classState.showStack;
    static inline MDisplayObjectContainer*& currentFader = classState.currentFader;
    static inline MDisplayObjectContainer*& modalDialog = classState.modalDialog;
    static inline bool& modalHidding = classState.modalHidding;
    static inline bool& SHOOTTIME = classState.SHOOTTIME;
    static inline std::function<void()>& onExitCallback = classState.onExitCallback;
    static inline std::function<void()>& onModalDialogueHide = classState.onModalDialogueHide;
    // Drag scrolling, design units per tick; the scroll layer reads and writes them.
    static inline double& scrollX = classState.scrollX;
    static inline double& scrollY = classState.scrollY;
    static constexpr double SCROLL_DECAY = 0.3;
    // -10000: no press belongs to what is shown now.
    static inline double& mouseDownX = classState.mouseDownX;
    static inline double& mouseDownY = classState.mouseDownY;
    static constexpr double NO_PRESS = -10000;

    static bool isPaused() { return paused_; }
    static MScene* trophyRoom() { return trophyRoom_; }

    // ---- scene changes
    static void showItSceneNow(MScene* scene, const std::string& faderType = "");
    static void showItSceneNow(const std::string& sceneName, const std::string& faderType = "");
    static void showItSceneLater(MScene* scene);
    static void showItSceneLater(const std::string& sceneName);
    static void closeCurrentScene(const std::string& faderType = "");
    static void closeAllScenes();
    static void closeAllScenesOfType(const system::ClassInfo& cls);
    static void faderShoot();
    static void faderEnd();

    // ---- modal dialogs
    static void showQuestion(const std::string& title, const std::string& message, const std::string& yesLabel,
                             std::function<void()> onYes = {}, const std::string& noLabel = "",
                             std::function<void()> onNo = {});
    static void makeItModal(MDisplayObjectContainer* container);
    static void hideQuestion();
    static void modalDialogRemove();
    static void pause();
    static void showWaitScreen();
    static void exitQuestion();

    static void openURL(const std::string& url);
    static void openMoreGames() {}

    // ---- for the engine
    static void init(platform::Host& host);
    static void setContext(platform::GpuDevice* gpu) { gpu_ = gpu; }
    static void updateGlobal();
    static void renderGlobal();
    static void onInput(const platform::InputEvent& event);
    static void onMouseDownGlobal(double x, double y);
    static void onMouseMoveGlobal(double x, double y);
    // Without an event (deactivation) the pointer position stays.
    static void onMouseUpGlobal(const platform::InputEvent* event = nullptr);
    static void onKeyDownGlobal(const platform::InputEvent& event);
    // Tells the host whether the hovering mouse is over a button that would take a click; after every
    // mouse event and every tick, as buttons come and go under a resting mouse.
    static void updatePointerOverButton();

    // The music and effects buttons cycle off → 1/(n−1) → … → full → off.
    static void soundButtonClicked(MButton& button, bool music);

    // Forgets every scene, dialog and fader (a fresh stage, for a new engine run).
    static void reset();

    static void describe(system::ClassBuilder<MStage>& b);

private:
    static void ensureTrophyRoom();
    // Runs a step of a switch; its failure is kept in `failure` (the first one wins) and the switch goes on.
    template <class Step>
    static void guarded(std::exception_ptr& failure, Step step) {
        try {
            step();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    static void switchScene(std::exception_ptr& failure);
    static void hideCurrentScene(std::exception_ptr& failure);
    static void showCurrentScene(std::exception_ptr& failure);
    static bool callsFaderShoot(const MDisplayObject& node);
    static bool onStack(const MScene* scene);
    // A scene that is current or still stacked elsewhere is never disposed.
    static void disposeUnused(MScene* scene);
    static void setupSoundButtons();
    static void disposeOverlay(MDisplayObjectContainer*& overlay);

    static inline platform::Host*& host_ = classState.host_;
    static inline platform::GpuDevice*& gpu_ = classState.gpu_;
    static inline MScene*& trophyRoom_ = classState.trophyRoom_;
    static inline bool& paused_ = classState.paused_;
    // Switches asked for while one runs (from an onHide or onShow hook).
    static inline int& pendingSwitches_ = classState.pendingSwitches_;
    static inline bool& pressInScene_ = classState.pressInScene_;
    static inline double &curX_ = classState.curX_, &curY_ = classState.curY_, &lagX_ = classState.lagX_,
                         &lagY_ = classState.lagY_;
    // Where the mouse hovers, in design units; apart from the pointer position, which follows presses only.
    static inline bool& hovering_ = classState.hovering_;
    static inline double &hoverX_ = classState.hoverX_, &hoverY_ = classState.hoverY_;
};

inline MStage::State MStage::classState;

}  // namespace engine
