/*
 * Runs buttons as a per-tick cycle: each enabled button adds itself to a shared list while it
 * updates, and the input hooks search that list from the back, so the one drawn last wins. Shared
 * pointers remember which button is hovered, pressed or being clicked, and the hooks change them
 * through onOver, onOut, onDown and onUp. A release near the press and a hot key both end in
 * executeOnClick. The list has to be emptied before each round of updates, or buttons would stand
 * in it twice.
 */
#include "engine/MButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/sound/Sounder.h"
#include "engine/system/CallPath.h"
#include "engine/system/Point.h"
#include "engine/system/Utf16.h"

namespace engine {

namespace {

constexpr double HIGHLIGHT_STEP = 0.02;
constexpr double TIP_FADE_STEP = 0.1;

// The first button of this tick's list, last drawn first, that satisfies pred.
template <class Pred>
MButton* firstInList(const std::vector<MButton*>& list, Pred pred) {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (pred(**it)) return *it;
    return nullptr;
}

void eraseFrom(std::vector<MButton*>& list, const MButton* button) {
    list.erase(std::remove(list.begin(), list.end(), button), list.end());
}

void playSound(int32_t id) {
    if (id != 0) sound::Sounder::snd(id);
}

}  // namespace

MButton::MButton() { allButtons_.push_back(this); }

MButton::~MButton() {
    eraseFrom(allButtons_, this);
    eraseFrom(tickButtons_, this);
}

void MButton::newPreConstruction() {
    MSprite::newPreConstruction();
    rect = DEFAULT_RECT;
    onClick.clear();
    clickCallback = nullptr;
    label = nullptr;
    tip = nullptr;
    highlightPhase_ = 0;
    restScale_ = 1;
}

void MButton::constructor() {
    MSprite::constructor();
    // The template's fields are assigned by now, so this replaces the 1 set in newPreConstruction.
    restScale_ = scale;
}

bool MButton::isEnabled() const { return enabled && visible_Global; }

bool MButton::isHit() const { return isHitAt(MEngine::mouseX, MEngine::mouseY); }

// Only the parent's transform is undone, so the button's own scale and rotation leave the hit area
// unchanged while it is pressed or wobbling. The edges themselves miss: the default rect takes x
// offsets strictly between -70 and 70.
bool MButton::isHitAt(double px, double py) const {
    if (!isEnabled() || MStage::currentFader || !parent) return false;
    system::Point local;
    parent->globalToLocal(px, py, local);
    const double lx = local.x - x;
    const double ly = local.y - y;
    return rect.x < lx && lx < rect.x + rect.width && rect.y < ly && ly < rect.y + rect.height;
}

void MButton::onOver() {
    playSound(overSound);
    overedButton = this;
    if (totalFrames() == 2) frame = 1;
}

void MButton::onOut() {
    r = 0;
    scale = restScale_;
    // These two show a volume level in their frame.
    if (name != "fxButton" && name != "musicButton") frame = 0;
}

void MButton::onDown() {
    downedButton = this;
    // Derived from the idle scale, not the current one, so repeated presses don't compound: 0.5
    // gives 0.47 each time.
    scale = restScale_ * PRESSED_SCALE;
}

void MButton::onUp() {
    // A press at x 100 released at 135 clicks, at 136 it does not; y has to pass the same test.
    if (std::abs(MEngine::mouseX - MStage::mouseDownX) < CLICK_DISTANCE &&
        std::abs(MEngine::mouseY - MStage::mouseDownY) < CLICK_DISTANCE)
        executeOnClick();
    downedButton = nullptr;
    scale = restScale_;
}

void MButton::executeOnClick() {
    if (MStage::currentFader) return;
    clickedButton = this;
    // A copy, since the callback may install another one.
    if (std::function<void()> callback = clickCallback) callback();
    // Read after the callback has returned, so a path the callback installs runs within this same
    // click.
    if (!onClick.empty()) system::call(onClick, this);
    playSound(clickSound);
    clickedButton = nullptr;
}

void MButton::highlight() {
    if (isEnabled()) highlightPhase_ = 1;
}

void MButton::setHotKey(const std::string& text) {
    hotKey = static_cast<int32_t>(system::Utf16::codeUnitAt(text, 0));
    if (hotKey == 27) throw std::runtime_error(ESC_RESERVED_ERROR);
}

void MButton::update() {
    if (enabled) {
        // The phase falls from 1 to 0 and also scales the swing, so the wobble dies out. For the
        // default rect the amplitude starts at 0.32 * 128 / 192, about 0.21.
        if (highlightPhase_ > 0) {
            // Smaller buttons wobble further, so that the wobble reads the same at every size.
            r = std::sin(highlightPhase_ * 20) * 0.32 * highlightPhase_ * 128 / (rect.width + rect.height);
            highlightPhase_ -= HIGHLIGHT_STEP;
            if (highlightPhase_ <= 0) r = 0;
        }
        tickButtons_.push_back(this);
    }
    // Outside the enabled check, so the tip of a disabled button can still fade.
    if (tip) {
        if (overedButton == this) {
            if (tip->alpha < 1) tip->alpha += TIP_FADE_STEP;
        } else if (tip->alpha > 0) {
            tip->alpha -= TIP_FADE_STEP;
        }
    }
}

void MButton::destructor() {
    if (overedButton == this) overedButton = nullptr;
    if (downedButton == this) downedButton = nullptr;
    // The node goes back to a pool rather than being deleted, so input arriving before the next
    // tick must not find it here. It stays in allButtons_.
    eraseFrom(tickButtons_, this);
    MSprite::destructor();
}

// ---- hooks of the scene stage

void MButton::clearAllButtonsList() { tickButtons_.clear(); }

void MButton::onMouseDown() {
    // Brings the hover up to date first, for a press that no move preceded.
    onMouseMove();
    if (MButton* hit = buttonUnderMouse()) hit->onDown();
}

void MButton::onMouseMove() {
    if (overedButton && !overedButton->isHit()) {
        overedButton->onOut();
        overedButton = nullptr;
    }
    MButton* entered = firstInList(tickButtons_, [](MButton& b) { return b.isHit(); });
    if (entered && entered != overedButton) entered->onOver();
}

void MButton::onMouseUp() {
    if (downedButton) downedButton->onUp();
}

void MButton::onKeyDown(int32_t code) {
    // 0 means no hot key, so searching for it would match buttons that have none.
    if (code == 0) return;
    MButton* pressed = firstInList(tickButtons_, [code](MButton& b) { return b.hotKey == code && b.isEnabled(); });
    if (pressed) pressed->executeOnClick();
}

void MButton::onSceneHide() {
    for (MButton* b : tickButtons_) {
        b->onOut();
        // Hidden at once instead of through the fade in update.
        if (b->tip) b->tip->alpha = 0;
    }
    overedButton = nullptr;
    downedButton = nullptr;
    clickedButton = nullptr;
}

MButton* MButton::buttonUnderMouse() {
    return firstInList(tickButtons_, [](MButton& b) { return b.isHit(); });
}

MButton* MButton::buttonAt(double px, double py) {
    return firstInList(tickButtons_, [px, py](MButton& b) { return b.isHitAt(px, py); });
}

void MButton::highlightAllButtons() {
    for (MButton* b : allButtons_) b->highlight();
}

void MButton::describe(system::ClassBuilder<MButton>& b) {
    using T = MButton;
    b.field("onClick", &T::onClick)
        .slot("label", &T::label)
        .field("rect", &T::rect)
        .field("tag", &T::tag)
        .field("enabled", &T::enabled)
        .field("hotKey", &T::hotKey)
        .field("clickSound", &T::clickSound)
        .field("overSound", &T::overSound)
        .slot("tip", &T::tip)
        .method("executeOnClick", &T::executeOnClick)
        .method("highlight", &T::highlight)
        .method("enable", &T::enable)
        .method("disable", &T::disable)
        .method("setHotKey", &T::setHotKey)
        .staticMethod("highlightAllButtons", highlightAllButtons)
        .staticField("clickedButton", [] { return system::Value(static_cast<system::Reflected*>(clickedButton)); });
}

}  // namespace engine
