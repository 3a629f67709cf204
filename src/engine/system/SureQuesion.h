#pragma once
// Fills in and drives the modal yes/no question. The dialog's parts are found by name in the innermost
// of a chain of children named "container"; every part is optional. One dialog at a time, so all state
// is class-wide.

#include <functional>
#include <string>

#include "engine/system/ClassBuilder.h"
#include "engine/system/Reflected.h"

namespace engine {
class MButton;
class MDisplayObjectContainer;
class MTextField;
}  // namespace engine

namespace engine::system {

class SureQuesion : public Reflected {
public:
    SureQuesion() = delete;

    // The parts of the dialog last looked at; none when it lacks them.
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        MButton* okBtn = nullptr;
        MButton* noBtn = nullptr;
        MTextField* title = nullptr;
        std::function<void()> onYes_;
        std::function<void()> onNo_;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline MButton*& okBtn = classState.okBtn;
    static inline MButton*& noBtn = classState.noBtn;
    static inline MTextField*& title = classState.title;

    // An empty noLabel asks with one button: the no button is hidden and the yes button moves to the middle.
    static void init(MDisplayObjectContainer* clip, const std::string& titleText, const std::string& message,
                     const std::string& yesLabel, std::function<void()> onYes, const std::string& noLabel,
                     std::function<void()> onNo);
    // One line per field txt1, txt2, …, centred vertically in the fields there are.
    static void initTextLines(MDisplayObjectContainer* clip, const std::string& message);
    // Idle look and no clicks while the dialog fades out.
    static void disableQuestion(MDisplayObjectContainer* clip);
    // The no button, hidden or not; the yes button when there is no no button.
    static void backPressed(MDisplayObjectContainer* clip);

    static void describe(ClassBuilder<SureQuesion>& b);

private:
    // Steps down the "container" chain and takes the buttons and the title found there.
    static MDisplayObjectContainer* findElements(MDisplayObjectContainer* clip);
    static void yesClicked();
    static void noClicked();

    static inline std::function<void()>& onYes_ = classState.onYes_;
    static inline std::function<void()>& onNo_ = classState.onNo_;
};

inline SureQuesion::State SureQuesion::classState;

}  // namespace engine::system
