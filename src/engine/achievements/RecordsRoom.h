#pragma once
// The scene that shows the web records: a daily page (0) and an overall page (1), with the player's own
// entries marked. Every button placed directly in the scene is a page button whose tag is its page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/MScene.h"
#include "engine/ads/WebRecords.h"
#include "engine/system/ClassBuilder.h"

namespace engine {
class MButton;
class MMovieClip;
}  // namespace engine

namespace engine::achievements {

class MScrollLayer;

class RecordsRoom : public MScene {
public:
    static constexpr double FIRST_LINE_Y = 100;
    static constexpr double LINE_STEP = 40;
    // The first three places get this much more room.
    static constexpr double PODIUM_ROOM = 10;
    static constexpr int32_t PODIUM_PLACES = 3;
    // The page button of the page shown stands this far to the right, dimmed.
    static constexpr double CURRENT_PAGE_SHIFT = 30;
    static constexpr double CURRENT_PAGE_ALPHA = 0.6;

    // ---- data fields
    MMovieClip* waiter = nullptr;
    MScrollLayer* layer = nullptr;
    // Shown, and the waiter sent away, when the answer gave no tables; optional.
    MDisplayObject* noRecords = nullptr;

    // ---- class-wide

    // Fetches the web tables and shows the records scene.
    static void show();
    // Opens the score dialogue over the current scene.
    static void showScores(int32_t score, const std::string& scoreText, const std::string& leaderboardID = "",
                           const std::string& secondID = "");
    // The records scene while it is shown, else null.
    static RecordsRoom* shown() { return shown_; }
    // -1 while none is shown.
    static int32_t pageShown() { return page_; }
    static const std::optional<std::vector<ads::RecordsTable>>& tables() { return tables_; }

    // ---- operations for the page buttons
    void showDaily() { showPage(0); }
    void showOweral() { showPage(1); }

    void newPreConstruction() override;
    // Remembers the page buttons and their places.
    void constructor() override;
    void onShow() override;
    void onHide() override;
    // The page buttons ease toward their places.
    void update() override;
    void onMouseWheel(double dx, double dy) override;
    void onKeyDown(int32_t code) override;

    static void describe(system::ClassBuilder<RecordsRoom>& b);

private:
    struct PageButton {
        MButton* button;
        double x;
    };

    static void onAnswer(std::optional<std::vector<ads::RecordsTable>> tables);
    // Only with tables and for another page than the one shown.
    void showPage(int32_t page);
    // The page buttons show which page is up; the lines shown leave.
    void markPage(int32_t page);
    void showNoRecords();

    std::vector<PageButton> pageButtons_;

public:
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        RecordsRoom* shown_ = nullptr;
        int32_t page_ = -1;
        std::optional<std::vector<ads::RecordsTable>> tables_;
        bool answeredNone_ = false;
    };
    static State classState;
    static void resetState() { classState = State{}; }

private:
    static inline RecordsRoom*& shown_ = classState.shown_;
    static inline int32_t& page_ = classState.page_;
    static inline std::optional<std::vector<ads::RecordsTable>>& tables_ = classState.tables_;
    // The last request was answered, with no tables.
    static inline bool& answeredNone_ = classState.answeredNone_;
};

inline RecordsRoom::State RecordsRoom::classState;

}  // namespace engine::achievements
