/*
 * Runs the achievement shelf. Each showing of the room starts a countdown in ticks; update()
 * spends it, picks an achievement still waiting for its reveal and glides the shelf there, and
 * reveal() then presents it and starts the next countdown. The chain ends when a countdown runs
 * out and nothing is waiting. Clicks and reveals share showADesc(), which takes its achievement
 * from MButton::clickedButton, so that must be set before the call. update() also moves the
 * background against the shelf.
 */
#include "engine/achievements/TrophyRoom.h"

#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MFillSprite.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/achievements/DescriptionPane.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/achievements/MSelectionHighlighter.h"
#include "engine/achievements/Notify.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Helpers.h"
#include "engine/system/MLocale.h"
#include "engine/system/Random.h"

namespace engine::achievements {

using system::MLocale;
using system::Random;

namespace {

// Changes the first match only; a text without the searched part stays as it is.
void replaceFirst(std::string& text, std::string_view find, std::string_view replacement) {
    if (const size_t at = text.find(find); at != std::string::npos) text.replace(at, find.size(), replacement);
}

}  // namespace

// ---- class-wide ---------------------------------------------------------------

TrophyRoom* TrophyRoom::instance() {
    // The result is read from instance_ after the load, because constructor() is what fills it.
    if (!instance_) Lib::loadScene("trophyRoom");
    return instance_;
}

void TrophyRoom::spawnStar(double x, double y, int count) {
    MScene* scene = MStage::currentScene;
    if (!scene) return;
    for (int i = 0; i < count; ++i) {
        auto* star = Lib::load<MSprite>("star");
        if (!star) continue;
        // Place and speed are both centred: a random value of 0.5 puts the star exactly at x with
        // no sideways speed, while 0 puts it 5 to the left, moving at -15.
        star->x = x - 5 + Random::next() * 10;
        star->y = y - 5 + Random::next() * 10;
        star->xSpeed = -15 + Random::next() * 30;
        star->ySpeed = -15 + Random::next() * 30;
        scene->addChild(star);
    }
}

// ---- descriptions -------------------------------------------------------------

void TrophyRoom::showADesc() {
    auto* a = dynamic_cast<AchievementButton*>(MButton::clickedButton);
    if (!a) return;
    selected_ = a;
    if (selection) selection->select(a);
    const std::string goal = system::formatPoints(a->countToGive, "");
    std::string title = MLocale::g("A_" + a->name);
    replaceFirst(title, "%", goal);
    std::string text;
    if (a->gived) {
        text = MLocale::g("AG_" + a->name);
    } else {
        text = MLocale::g("AN_" + a->name);
        // A goal of 1 has no progress in between, so the count is left out; with a goal of 50 and
        // a counter of 12, a line ending in 12 is added.
        if (a->countToGive > 1)
            text.append("\n")
                .append(MLocale::g("CURRENTCOUNT:"))
                .append(" ")
                .append(system::formatPoints(a->currentCounter, ""));
    }
    if (container) container->scrollTo(a);
    replaceFirst(text, "\r", "\n");
    replaceFirst(text, "%", goal);
    if (pane) pane->setDesc(title, text);
}

void TrophyRoom::hideADesc() {
    selected_ = nullptr;
    if (pane) pane->hideText();
    if (selection) selection->select(nullptr);
}

// ---- scene hooks ----------------------------------------------------------------

void TrophyRoom::newPreConstruction() {
    MScene::newPreConstruction();
    showAnimationSound = 0;
    selection = nullptr;
    container = nullptr;
    bg = nullptr;
    pane = nullptr;
    selected_ = nullptr;
    lastContainerX_ = lastContainerY_ = 0;
}

void TrophyRoom::constructor() {
    MScene::constructor();
    instance_ = this;
    // Starting from the shelf's real place makes the first difference in update() zero; otherwise
    // the background would jump by the shelf's whole offset.
    if (container) {
        lastContainerX_ = container->x;
        lastContainerY_ = container->y;
    }
}

void TrophyRoom::destructor() {
    // Another room may have registered itself since; only the room's own entry is cleared.
    if (instance_ == this) instance_ = nullptr;
    MScene::destructor();
}

void TrophyRoom::onShow() {
    for (const AchievementButton* a : AchievementButton::records()) Notify::hideByPic(a->pic);
    revealDelay = FIRST_REVEAL_DELAY;
    // An achievement that is earned but not yet revealed keeps its unearned picture, so that
    // reveal() has something to change.
    for (AchievementButton* a : AchievementButton::records())
        a->animation = a->gived && !a->needAnim ? a->pic : a->pic_noGived;
    // When the last button clicked was an achievement, the room opens with its description; for
    // another button or none the cast gives null and the pane is cleared.
    if (dynamic_cast<AchievementButton*>(MButton::clickedButton)) {
        showADesc();
    } else {
        hideADesc();
    }
}

void TrophyRoom::update() {
    // Fires on the one tick that reaches 0: a delay of 18 fires on the 18th update. After that the
    // counter runs on below zero, and nothing more is revealed until reveal() or onShow() sets it
    // again.
    if (--revealDelay == 0) {
        AchievementButton* next = nullptr;
        for (AchievementButton* a : AchievementButton::records()) {
            if (a->needAnim && a != selected_) {
                next = a;
                break;
            }
        }
        // The selected achievement is taken only when no other one is waiting, so a description
        // being read is not replaced by its own reveal early on.
        if (!next && selected_ && selected_->needAnim) next = selected_;
        // The reveal waits for the end of the glide. Since only reveal() restarts the countdown,
        // no second search starts meanwhile.
        if (next && container) container->scrollTo(next, [this, next] { reveal(next); });
    }
    if (container) {
        if (bg) {
            // A shelf movement of 50 shifts the background by -0.1.
            bg->x_shift += (container->x - lastContainerX_) / PARALLAX;
            bg->y_shift += (container->y - lastContainerY_) / PARALLAX;
        }
        lastContainerX_ = container->x;
        lastContainerY_ = container->y;
    }
}

void TrophyRoom::reveal(AchievementButton* a) {
    sound::Sounder::snd(showAnimationSound);
    // showADesc() reads the clicked button, so a reveal poses as a click on the achievement.
    MButton::clickedButton = a;
    showADesc();
    // Clearing this takes the achievement out of the search in update(); otherwise it would be
    // revealed again and again.
    a->needAnim = false;
    a->animation = a->pic;
    revealDelay = NEXT_REVEAL_DELAY;
    spawnStar(a->x_Global, a->y_Global, REVEAL_STARS);
}

void TrophyRoom::onMouseWheel(double dx, double dy) {
    // A turn away from the player or to the left brings in what lies to the left.
    const double turn = dy != 0 ? dy : -dx;
    if (!container || turn == 0) return;
    if (turn > 0) container->scrollLeft();
    else container->scrollRight();
}

void TrophyRoom::describe(system::ClassBuilder<TrophyRoom>& b) {
    using T = TrophyRoom;
    b.field("showAnimationSound", &T::showAnimationSound)
        .slot("selection", &T::selection)
        .slot("container", &T::container)
        .slot("bg", &T::bg)
        .slot("pane", &T::pane)
        .method("showADesc", &T::showADesc)
        .method("hideADesc", &T::hideADesc);
}

}  // namespace engine::achievements
