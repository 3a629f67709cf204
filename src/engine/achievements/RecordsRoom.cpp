/*
 * Shows score tables from the online service as pages of lines in a scrolling layer. show() clears
 * the class-wide state, sends the request and opens the scene; the answer and the scene may come
 * in either order. Whichever is second starts the display: onAnswer() when a room is already
 * shown, onShow() when the answer is already stored. showPage() then builds the lines, remembers
 * which records are the player's own and scrolls to the latest. update() slides the page buttons
 * with a damped spring.
 */
#include "engine/achievements/RecordsRoom.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MMovieClip.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/achievements/SubmitDialogue.h"
#include "engine/ads/HiscoreManager.h"
#include "engine/ads/ServiceIds.h"
#include "engine/system/Helpers.h"
#include "engine/system/Settings.h"
#include "engine/system/Utf16.h"
#include "engine/system/Value.h"
#include "platform/DesignSize.h"

namespace engine::achievements {

using ads::RecordsTable;
using system::Settings;
using system::Utf16;
using system::Value;

namespace {

// The content is never shorter than the screen, which keeps the scroll limits in order for a short
// table.
constexpr double MIN_LAYER_HEIGHT = platform::DESIGN_HEIGHT;
constexpr double LAYER_BOTTOM_ROOM = 100;
// A button 50 units from its place gains a speed of 5 per tick, which the damping then cuts to 4.
constexpr double PAGE_BUTTON_PULL = 10;
constexpr double PAGE_BUTTON_DAMPING = 0.8;

std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    // Without this an empty text would yield one empty id instead of none.
    if (text.empty()) return ids;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // "a,b" gives "a" from the comma at 1, then "b" from position 2 to the end.
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return ids;
        start = comma + 1;
    }
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

void removeChild(const MDisplayObjectContainer& holder, const std::string& name) {
    if (MDisplayObject* child = holder.child(name)) child->remove();
}

std::string joinIds(const std::vector<std::string>& ids) {
    std::string joined;
    // The comma goes before each id but the first, so splitIds() gets the same list back as long
    // as no id is empty or holds a comma.
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

// Writes the entry into its line; the podium places show a star instead of their number.
void fillLine(const MDisplayObjectContainer& inner, const ads::RecordsEntry& entry, int32_t place) {
    if (auto* nm = inner.child<MTextField>("nm")) nm->setText(entry.name);
    if (auto* score = inner.child<MTextField>("score")) score->setText(Value::numberToText(entry.score));
    if (place <= RecordsRoom::PODIUM_PLACES) {
        removeChild(inner, "place");
        // Frames count from 0, places from 1: first place shows frame 0.
        if (auto* star = inner.child<MSprite>("star")) star->frame = place - 1;
        return;
    }
    removeChild(inner, "star");
    if (auto* placeText = inner.child<MTextField>("place")) placeText->setText(std::to_string(place) + ".");
}

// The player's records keep their mark, the one the table names as the player's at full strength.
void markOwn(const MDisplayObjectContainer& inner, bool own, bool latest) {
    // Someone else's line loses the mark; an older record of the player keeps it at a third of its
    // alpha.
    if (!own) removeChild(inner, "you");
    else if (!latest)
        if (MDisplayObject* you = inner.child("you")) you->alpha /= 3;
}

struct PageLines {
    double bottom = RecordsRoom::FIRST_LINE_Y;
    // The line of the entry the table names as the player's, to scroll to.
    MDisplayObject* ownLine = nullptr;
    // The player's records the table still shows, in table order.
    std::vector<std::string> seen;
};

// One line per entry, top to bottom.
PageLines addLines(MScrollLayer* layer, const RecordsTable& table, const std::vector<std::string>& own) {
    PageLines lines;
    int32_t place = 1;
    for (const ads::RecordsEntry& entry : table.scores) {
        auto* line = Lib::load<MDisplayObjectContainer>("recordLine");
        // An entry whose line cannot be loaded uses up neither a place number nor room.
        if (!line) continue;
        // Placed before bottom grows, so bottom ends below the last line and gives showPage() the
        // content's height.
        line->y = lines.bottom;
        // The texts and marks sit in the line's first child; a line without such a container is
        // still placed, but stays unfilled.
        const MDisplayObjectContainer* inner =
            line->childrens.empty() ? nullptr : line->childrens.front()->asContainer();
        if (inner) fillLine(*inner, entry, place);
        if (place <= RecordsRoom::PODIUM_PLACES) lines.bottom += RecordsRoom::PODIUM_ROOM;
        ++place;
        lines.bottom += RecordsRoom::LINE_STEP;
        if (layer) layer->addChild(line);
        const bool isOwn = contains(own, entry.id);
        // yourID is tested before it is read, since a table may name no entry as the player's.
        const bool latest = isOwn && table.yourID && entry.id == *table.yourID;
        // An id listed twice in the table is remembered once.
        if (isOwn && !contains(lines.seen, entry.id)) lines.seen.push_back(entry.id);
        if (latest) lines.ownLine = line;
        if (inner) markOwn(*inner, isOwn, latest);
    }
    return lines;
}

}  // namespace

// ---- class-wide ---------------------------------------------------------------

void RecordsRoom::show() {
    // The reset precedes the request, so an answer that arrives during the call itself is not
    // wiped. With no room shown it is stored until onShow().
    shown_ = nullptr;
    // No page is shown yet, so showPage(0) is not taken for a repeat.
    page_ = -1;
    tables_.reset();
    answeredNone_ = false;
    ads::HiscoreManager::_submitWebScore("", "", &RecordsRoom::onAnswer);
    MStage::showItSceneNow("recordsRoom");
}

void RecordsRoom::onAnswer(std::optional<std::vector<RecordsTable>> tables) {
    // The service's texts are shown, dumped and compared as UTF-8, so they are made valid here, once.
    if (tables)
        for (RecordsTable& table : *tables) {
            // Repaired in the same way as the entries' ids, so that the two still compare equal.
            if (table.yourID) table.yourID = Utf16::valid(*table.yourID);
            for (ads::RecordsEntry& entry : table.scores) {
                entry.id = Utf16::valid(entry.id);
                entry.name = Utf16::valid(entry.name);
            }
        }
    tables_ = std::move(tables);
    // Tells an answer without tables from no answer yet; onShow() needs the difference to decide
    // between the notice and waiting.
    answeredNone_ = !tables_;
    if (!shown_) return;
    if (tables_) shown_->showPage(0);
    else shown_->showNoRecords();
}

void RecordsRoom::showNoRecords() {
    if (waiter) waiter->play();
    if (noRecords) noRecords->visible = true;
}

// Opens the dialogue over the current scene with its score and both leaderboard ids filled in
// before it joins the scene. Without a scene nothing is loaded; a library object of another type
// throws.
void RecordsRoom::showScores(int32_t score, const std::string& scoreText, const std::string& leaderboardID,
                             const std::string& secondID) {
    MScene* scene = MStage::currentScene;
    if (!scene) return;
    auto* dialogue = Lib::load<SubmitDialogue>("scoresUI");
    if (!dialogue) throw std::runtime_error("scoresUI must be a score dialogue");
    if (dialogue->scoreTxt) dialogue->scoreTxt->setText(scoreText);
    dialogue->score = score;
    dialogue->androidLeaderboardID = leaderboardID;
    dialogue->iOSLeaderboardID = secondID;
    scene->addChild(dialogue);
    dialogue->recalcGlobalsRecursive();
}

// ---- pages ----------------------------------------------------------------------

void RecordsRoom::showPage(int32_t page) {
    // Clicking the current page again does nothing, so its lines are not added twice.
    if (!tables_ || page == page_) return;
    markPage(page);
    // The bounds are tested before the table is read. A page that is missing or has no scores
    // closes the scene.
    if (page < 0 || static_cast<size_t>(page) >= tables_->size() || (*tables_)[page].scores.empty()) {
        MStage::closeCurrentScene();
        return;
    }
    const RecordsTable& table = (*tables_)[page];
    const std::string savedKey = "myRecords_" + std::to_string(page);
    std::vector<std::string> own = splitIds(Settings::readPermanent(savedKey, Value("")).toText());
    // The newest record joins the saved ones before the lines are built, because addLines() looks
    // for the latest entry among the player's own.
    if (table.yourID && !contains(own, *table.yourID)) own.push_back(*table.yourID);
    const PageLines lines = addLines(layer, table, own);
    // Records that fell out of the table are forgotten: with "a,b" saved, "c" new and the table
    // listing c then a, "c,a" is written.
    Settings::writePermanent(savedKey, Value(joinIds(lines.seen)));
    if (layer) {
        // Set before scrollTo(), which limits its target by fullArea; with the previous height the
        // glide could stop short of the line.
        layer->fullArea.height = std::max(lines.bottom + LAYER_BOTTOM_ROOM, MIN_LAYER_HEIGHT);
        if (lines.ownLine) layer->scrollTo(lines.ownLine);
        layer->recalcGlobalsRecursive();
    }
    // Set last; until the first page is complete, update() leaves the buttons at rest.
    page_ = page;
}

void RecordsRoom::markPage(int32_t page) {
    // The pointer may be over the button about to be disabled, so its hover is ended by hand and
    // the shared pointer cleared.
    if (MButton* hovered = MButton::overedButton) {
        hovered->onOut();
        MButton::overedButton = nullptr;
    }
    if (waiter) waiter->play();
    for (const PageButton& b : pageButtons_) {
        // A button's tag is its page number; the current page's button is disabled and the others
        // become clickable again.
        b.button->enabled = b.button->tag != page;
        if (MDisplayObject* selected = b.button->getChildrenByName("selected")) selected->visible = b.button->tag == page;
    }
    if (layer)
        for (MDisplayObject* child : std::vector<MDisplayObject*>(layer->childrens))
            if (auto* line = dynamic_cast<MMovieClip*>(child)) line->play();
}

// ---- scene hooks ------------------------------------------------------------------

void RecordsRoom::newPreConstruction() {
    // Clears what belongs to this room object; the page and the tables are class-wide and are
    // reset by show().
    MScene::newPreConstruction();
    waiter = nullptr;
    layer = nullptr;
    noRecords = nullptr;
    pageButtons_.clear();
}

void RecordsRoom::constructor() {
    MScene::constructor();
    // Direct child buttons count as page buttons, each stored with its starting x, the place its
    // spring returns to.
    for (MDisplayObject* child : childrens)
        if (auto* button = dynamic_cast<MButton*>(child)) pageButtons_.push_back({button, button->x});
}

void RecordsRoom::onShow() {
    shown_ = this;
    // Catches up with an answer that came before the scene; if none came yet, onAnswer() takes
    // over through shown_.
    if (tables_) showPage(0);
    else if (answeredNone_) showNoRecords();
}

void RecordsRoom::onHide() {
    // Another room may already have taken over, and its registration must stay.
    if (shown_ == this) shown_ = nullptr;
}

void RecordsRoom::update() {
    // Without a page there is no current button to set apart.
    if (page_ < 0) return;
    for (const PageButton& b : pageButtons_) {
        MButton& button = *b.button;
        if (button.enabled) {
            button.alpha = 1;
            button.xSpeed += (b.x - button.x) / PAGE_BUTTON_PULL;
        } else {
            button.alpha = CURRENT_PAGE_ALPHA;
            // The current page's button is pulled to a point CURRENT_PAGE_SHIFT away from its
            // starting place and held there while it stays disabled.
            button.xSpeed += (b.x + CURRENT_PAGE_SHIFT - button.x) / PAGE_BUTTON_PULL;
        }
        button.xSpeed *= PAGE_BUTTON_DAMPING;
    }
}

void RecordsRoom::onMouseWheel(double, double dy) {
    if (!layer || dy == 0) return;
    // Each notch sets the stage's drag velocity rather than adding to it, so fast wheel turns do
    // not pile up speed.
    if (dy > 0) layer->scrollUp();
    else layer->scrollDown();
}

void RecordsRoom::onKeyDown(int32_t code) {
    if (!layer) return;
    // Same push as the wheel; other keys are ignored.
    if (code == platform::keycode::Up) layer->scrollUp();
    else if (code == platform::keycode::Down) layer->scrollDown();
}

void RecordsRoom::describe(system::ClassBuilder<RecordsRoom>& b) {
    using T = RecordsRoom;
    // The three slots are optional: the code tests each before use, so a scene may leave any of
    // them out.
    b.slot("waiter", &T::waiter)
        .slot("layer", &T::layer)
        .slot("noRecords", &T::noRecords)
        .method("showDaily", &T::showDaily)
        .method("showOweral", &T::showOweral)
        .staticMethod("show", show)
        // From data: the score as the argument; shown with the gold's format, posted to the build's leaderboard.
        .staticMethod("showScores", [](int32_t points) {
            showScores(points, system::formatPoints(points), ads::ServiceIds::leaderboard(),
                       ads::ServiceIds::secondLeaderboard());
        });
}

}  // namespace engine::achievements
