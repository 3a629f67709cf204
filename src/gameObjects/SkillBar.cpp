/*
 * Builds the skill bars, prices their levels and carries out a purchase. createSkills loads a bar
 * per definition, and each bar enters itself in classState.allSkills, which
 * refreshAllAndGetSkillToAlert walks to update buttons and prices. A click runs from
 * skillBtnClicked to offer, and a confirmed question from there to buy. The owned level lives in
 * the settings under the bar's name, not in the bar, so buttons show a purchase only after the
 * next refresh. offer also relies on the closestUnbuyedPrice which that refresh sets.
 */
#include "gameObjects/SkillBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Star.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MSprite.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Helpers.h"
#include "engine/system/MLocale.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "gameObjects/Economy.h"
#include "gameObjects/GameState.h"
#include "gameObjects/ShopCatalogue.h"
#include "gameObjects/SoundIds.h"

namespace gameObjects {

using engine::Lib;
using engine::MButton;
using engine::MStage;
using engine::system::MLocale;
using engine::system::Settings;
using engine::system::Value;

namespace {

// Layout of the bars along the layer.
constexpr double FIRST_CURSOR = 120;
constexpr double BUTTON_STEP = 44;
constexpr double BAR_GAP = 40;
constexpr double BAR_MARGIN = 20;
constexpr double LAST_MARGIN = 120;
constexpr double BAR_Y = 310;
// Width the shadow's scale is measured against.
constexpr double SHADOW_PICTURE = 64;
// The layer is never made narrower than this, however few bars it holds.
constexpr double MIN_LAYER_WIDTH = engine::MEngine::W;

// The state sprite's frames.
constexpr int32_t FRAME_AFFORDABLE = 0;
constexpr int32_t FRAME_OWNED = 1;
constexpr int32_t FRAME_TOO_EXPENSIVE = 2;

// Where the question dialog shows the skill: lines left-aligned beside the icon.
constexpr double QUESTION_TEXT_X = -20;
constexpr double QUESTION_ICON_X = -130;
constexpr double QUESTION_ICON_Y = 50;

constexpr int STARS = 15;

std::string iconName(const std::string& skill) { return "skill_icon_" + skill; }

// Takes the button's first child as its state picture. Null when there is no child or it is not a
// sprite; the refresh then leaves the frame alone.
engine::MSprite* stateSprite(MButton* button) {
    return button->childrens.empty() ? nullptr : dynamic_cast<engine::MSprite*>(button->childrens.front());
}

// The innermost of the dialog's chain of children named "container".
engine::MDisplayObjectContainer* innermostContainer(engine::MDisplayObjectContainer* dialog) {
    // Ends at the first container without such a child, which may be the dialog itself.
    for (;;) {
        auto* next = dialog->child<engine::MDisplayObjectContainer>("container");
        if (!next) return dialog;
        dialog = next;
    }
}

}  // namespace

// ---- construction ---------------------------------------------------------------

void SkillBar::newPreConstruction() {
    engine::MDisplayObjectContainer::newPreConstruction();
    buttons.clear();
    setter = nullptr;
    onBought = nullptr;
    max = 0;
    priceStart = 0;
    priceStep = DEFAULT_PRICE_STEP;
    label = nullptr;
    shadow = nullptr;
    closestUnbuyedPrice = Economy::NO_PRICE;
}

void SkillBar::constructor() {
    buttons.clear();
    // The destructor takes the bar out again, so the list holds no pointer to a destroyed bar.
    classState.allSkills.push_back(this);
}

void SkillBar::destructor() {
    std::erase(classState.allSkills, this);
    buttons.clear();
    setter = nullptr;
    onBought = nullptr;
}

void SkillBar::createSkills(const std::vector<Definition>& definitions, engine::achievements::MScrollLayer* layer,
                            const std::function<void()>& onBought) {
    // Both pieces are needed for a usable bar, so without either nothing is built and the layer
    // keeps its width.
    if (!Lib::hasObject("skill_bar") || !Lib::hasObject("skill_btn")) return;
    double cursor = FIRST_CURSOR;
    for (const Definition& d : definitions) {
        SkillBar* bar = build(d, onBought);
        if (!bar) continue;
        // A bar's x is the middle of its row. With 5 levels the first bar stands at 120 + 110 + 20
        // = 250 and the cursor moves on to 380, so a second such bar stands at 510.
        bar->x = cursor + d.max * BUTTON_STEP / 2 + BAR_MARGIN;
        bar->y = BAR_Y;
        cursor += d.max * BUTTON_STEP + BAR_GAP;
        if (layer)
            layer->addChild(bar);
        else
            bar->remove();
    }
    cursor += LAST_MARGIN;
    if (layer) layer->fullArea.width = std::max(MIN_LAYER_WIDTH, cursor);
}

SkillBar* SkillBar::build(const Definition& d, const std::function<void()>& onBought) {
    auto* bar = Lib::load<SkillBar>("skill_bar");
    if (!bar) return nullptr;
    bar->name = d.name;
    bar->priceStart = d.priceStart;
    bar->priceStep = d.priceStep;
    bar->setter = d.setter;
    bar->onBought = onBought;
    // Hands the saved level to the gameplay state at once, before any purchase. level() reads the
    // settings by name, so the name must be set first.
    if (bar->setter) bar->setter(bar->level());
    // Must be set before the buttons are added, because addLevelButton centres the row by it.
    bar->max = d.max;
    if (bar->label) bar->label->setText(MLocale::g(d.name));
    if (Lib::hasObject(iconName(d.name))) {
        engine::MDisplayObject* icon = Lib::loadObject(iconName(d.name));
        icon->x = 0;
        icon->y = 0;
        bar->addChild(icon);
    }
    for (int32_t i = 0; i < d.max; ++i) bar->addLevelButton(i + 1);
    // The shadow grows with the row: 5 levels give 220 / 64 + 0.5, about 3.94.
    if (bar->shadow) bar->shadow->scaleX = d.max * BUTTON_STEP / SHADOW_PICTURE + 0.5;
    return bar;
}

void SkillBar::addLevelButton(int32_t level) {
    auto* button = Lib::load<MButton>("skill_btn");
    if (!button) return;
    buttons.push_back(button);
    addChild(button);
    button->tag = level;
    button->y = 0;
    // Spreads the row around the bar's origin: with 5 levels the buttons stand at -110, -66, -22,
    // 22 and 66.
    button->x = (level - 1) * BUTTON_STEP - max * BUTTON_STEP / 2;
    // The level number on the button, when its data gives it a label.
    if (button->label) button->label->setText(std::to_string(button->tag));
}

// ---- prices and levels ------------------------------------------------------------

int32_t SkillBar::priceOf(int32_t t) const {
    // Level 2 costs priceStart itself. With a start of 100 and a step of 3, level 4 costs 900. The
    // fraction is dropped at each step, not at the end: 5 with a step of 1.5 gives 7 for level 3
    // and 10 for level 4.
    double p = priceStart;
    for (int32_t k = 2; k < t; ++k) p = std::trunc(p * priceStep);
    // The product grows as a double and is capped before the cast, so a high level cannot overflow
    // the integer.
    return static_cast<int32_t>(std::min(p, static_cast<double>(Economy::NO_PRICE)));
}

int32_t SkillBar::level() const { return Settings::read(name, Value(1)).toInt(); }

SkillBar* SkillBar::refreshAllAndGetSkillToAlert() {
    SkillBar* alert = nullptr;
    const int32_t gold = game.gold;
    for (SkillBar* bar : classState.allSkills) {
        bar->closestUnbuyedPrice = Economy::NO_PRICE;
        const int32_t owned = bar->level();
        bool first = true;
        for (MButton* button : bar->buttons) {
            engine::MSprite* state = stateSprite(button);
            if (button->tag <= owned) {
                if (state) state->frame = FRAME_OWNED;
                button->disable();
                continue;
            }
            const int32_t p = bar->priceOf(button->tag);
            // The buttons are in level order, so the first one not owned is the next level.
            if (first) bar->closestUnbuyedPrice = p;
            first = false;
            // This price is only ever lowered here, so its starting value has to be set before the
            // refresh.
            ShopCatalogue::classState.closestPriceToBuy = std::min(p, ShopCatalogue::classState.closestPriceToBuy);
            button->enable();
            // A price equal to the gold counts as affordable, as it does in offer.
            if (state) state->frame = p <= gold ? FRAME_AFFORDABLE : FRAME_TOO_EXPENSIVE;
        }
        if (bar->closestUnbuyedPrice <= gold) alert = bar;
    }
    return alert;
}

// ---- clicks -----------------------------------------------------------------------

void SkillBar::skillBtnClicked() {
    MButton* button = MButton::clickedButton;
    // addLevelButton makes the bar the button's parent, which is how the click finds its skill. A
    // button with another parent is ignored.
    auto* bar = button ? dynamic_cast<SkillBar*>(button->parent) : nullptr;
    if (!bar) return;
    const int32_t price = bar->priceOf(button->tag);
    auto* layer = dynamic_cast<engine::achievements::MScrollLayer*>(bar->parent);
    if (!layer) {
        bar->offer(button, price);
        return;
    }
    // The callback holds plain pointers, so the bar and the button must live until the scroll is
    // done.
    layer->scrollTo(bar, [bar, button, price] { bar->offer(button, price); });
}

void SkillBar::offer(MButton* button, int32_t price) {
    const int32_t gold = game.gold;
    const std::string title = MLocale::g(name);
    auto message = [this](int32_t shownPrice) {
        return MLocale::g(name + "_desc") + "\n" +
               MLocale::fill(MLocale::g("skill_afterdesc"), engine::system::formatPoints(shownPrice));
    };
    if (gold >= price) {
        MStage::showQuestion(
            title, message(price), MLocale::g("BUY"), [this, button, price] { buy(button, price); },
            MLocale::g("CANCEL"));
    } else if (closestUnbuyedPrice > gold) {
        // When even the next level is too dear, its price is shown instead of the clicked one.
        // With next prices of 300 and 900 and 200 gold, a click on the dearer button names 300;
        // with 500 gold it shows nothing, since the cheaper level can be bought.
        MStage::showQuestion(title, message(closestUnbuyedPrice), MLocale::g("OK"));
    } else {
        return;
    }
    // The dialog just opened is adjusted in place, so this has to follow showQuestion.
    if (!MStage::modalDialog) return;
    engine::MDisplayObjectContainer* inner = innermostContainer(MStage::modalDialog);
    // The lines are named txt1, txt2 and so on; the first missing number ends the search.
    for (int n = 1;; ++n) {
        auto* line = inner->child<engine::MTextField>("txt" + std::to_string(n));
        if (!line) break;
        line->align = engine::MTextField::LEFT;
        line->x = QUESTION_TEXT_X;
    }
    if (Lib::hasObject(iconName(name))) {
        engine::MDisplayObject* icon = Lib::loadObject(iconName(name));
        icon->x = QUESTION_ICON_X;
        icon->y = QUESTION_ICON_Y;
        inner->addChild(icon);
    }
}

void SkillBar::buy(MButton* button, int32_t price) {
    // Paying comes first, so a failed payment leaves the level as it was. The level is saved
    // before onBought runs, so a refresh made there already sees it.
    if (!Economy::spend(price)) return;
    Settings::write(name, Value(button->tag));
    if (setter) setter(button->tag);
    if (onBought) onBought();
    engine::sound::Sounder::snd(sound::SND_HIT);
    if (!Lib::hasObject("star")) return;
    Star::burst(button, 0, 0, STARS);
}

void SkillBar::describe(engine::system::ClassBuilder<SkillBar>& b) {
    using T = SkillBar;
    // The data refers to the slots and the click handler by these strings, so renaming one here
    // breaks its binding.
    b.slot("label", &T::label).slot("shadow", &T::shadow).staticMethod("skillBtnClicked", skillBtnClicked);
}

}  // namespace gameObjects
