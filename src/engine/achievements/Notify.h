#pragma once
// The notifications of earned achievements: a clip that slides in over the current scene and leaves by its
// own timeline; a click on its button takes it away and runs the notification's action.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class MButton;
class MDisplayObjectContainer;
}  // namespace engine

namespace engine::achievements {

class Notify {
public:
    // Notifications stack downward in rows of this height while the row's y is at most LOWEST_ROW_Y.
    static constexpr double ROW = 70;
    static constexpr double LOWEST_ROW_Y = 420;
    static constexpr int STARS = 20;
    // Stars burst on the side of the clip that faces the middle of the screen.
    static constexpr double STAR_SIDE_SWITCH_X = 350;
    static constexpr double STAR_OFFSET = 100;

    Notify() = delete;

    // Shows the library object "notify" with its button `btn` showing the animation `pic`.
    static void notify(int32_t pic, std::function<void()> onClick);
    // Removes every notification on screen that shows `pic`.
    static void hideByPic(int32_t pic);
    // The clips of the notifications on screen, oldest first.
    static std::vector<MDisplayObjectContainer*> shown();

private:
    struct Entry {
        long id;
        MDisplayObjectContainer* clip;
        MButton* btn;
        std::function<void()> onClick;
    };
    // The button's click callback; it also marks the button as this notification's.
    struct Click {
        long id;
        void operator()() const;
    };

    // A clip counts as on screen while it stands in a tree and still holds its button with this entry's
    // callback: a removed clip loses its parent, and a reused one gets a new button callback.
    static bool onScreen(const Entry& entry);
    // Forgets the notifications whose clips were removed.
    static void prune();
    static void clicked(long id);

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        std::vector<Entry> list_;
        long nextId_ = 1;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline std::vector<Entry>& list_ = classState.list_;
    static inline long& nextId_ = classState.nextId_;
};

inline Notify::State Notify::classState;

}  // namespace engine::achievements
