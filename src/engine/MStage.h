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
    static inline MScene* currentScene = nullptr;
    static inline std::vector<MScene*> showStack;
    static inline MDisplayObjectContainer* currentFader = nullptr;
    static inline MDisplayObjectContainer* modalDialog = nullptr;
    static inline bool modalHidding = false;
    static inline bool SHOOTTIME = false;
    static inline std::function<void()> onExitCallback;
    static inline std::function<void()> onModalDialogueHide;
    // Drag scrolling, design units per tick; the scroll layer reads and writes them.
    static inline double scrollX = 0;
    static inline double scrollY = 0;
    static constexpr double SCROLL_DECAY = 0.3;
    // -10000: no press belongs to what is shown now.
    static inline double mouseDownX = -10000;
    static inline double mouseDownY = -10000;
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

    static inline platform::Host* host_ = nullptr;
    static inline platform::GpuDevice* gpu_ = nullptr;
    static inline MScene* trophyRoom_ = nullptr;
    static inline bool paused_ = false;
    // Switches asked for while one runs (from an onHide or onShow hook).
    static inline int pendingSwitches_ = 0;
    static inline bool pressInScene_ = false;
    static inline double curX_ = 0, curY_ = 0, lagX_ = 0, lagY_ = 0;
    // Where the mouse hovers, in design units; apart from the pointer position, which follows presses only.
    static inline bool hovering_ = false;
    static inline double hoverX_ = 0, hoverY_ = 0;
};

}  // namespace engine
