#pragma once
// The static scene whose shelf holds every achievement. Newly earned achievements are revealed one after
// the other when the room is shown; a click on a trophy shows its title, its goal and the progress.

#include <cstdint>

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"

namespace engine {
class MFillSprite;
}

namespace engine::achievements {

class AchievementButton;
class DescriptionPane;
class MScrollLayer;
class MSelectionHighlighter;

class TrophyRoom : public MScene {
public:
    // Ticks from showing the room to the first reveal, and from one reveal to the next.
    static constexpr int32_t FIRST_REVEAL_DELAY = 18;
    static constexpr int32_t NEXT_REVEAL_DELAY = 60;
    static constexpr int32_t REVEAL_STARS = 20;
    // The background shifts by the shelf's movement over this, against it.
    static constexpr double PARALLAX = -500;

    // ---- data fields

    // Sound ID played when an achievement is revealed or earned.
    int32_t showAnimationSound = 0;
    MSelectionHighlighter* selection = nullptr;
    MScrollLayer* container = nullptr;
    MFillSprite* bg = nullptr;
    DescriptionPane* pane = nullptr;

    // ---- class-wide

    // Ticks until the next reveal; the reveal happens when it reaches exactly 0.
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        int32_t revealDelay = 0;
        TrophyRoom* instance_ = nullptr;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline int32_t& revealDelay = classState.revealDelay;

    // The trophy room, built from the library on first use; null when the library has none.
    static TrophyRoom* instance();
    // Star objects around (x, y) flying apart, added to the current scene.
    static void spawnStar(double x, double y, int count = 15);

    // ---- operations

    // For the clicked achievement: selects it, glides the shelf to it and shows its texts.
    void showADesc();
    void hideADesc();
    AchievementButton* selected() const { return selected_; }

    void newPreConstruction() override;
    void constructor() override;
    void destructor() override;
    void onShow() override;
    void update() override;
    void onMouseWheel(double dx, double dy) override;

    static void describe(system::ClassBuilder<TrophyRoom>& b);

private:
    void reveal(AchievementButton* a);

    static inline TrophyRoom*& instance_ = classState.instance_;
    AchievementButton* selected_ = nullptr;
    double lastContainerX_ = 0;
    double lastContainerY_ = 0;
};

inline TrophyRoom::State TrophyRoom::classState;

}  // namespace engine::achievements
