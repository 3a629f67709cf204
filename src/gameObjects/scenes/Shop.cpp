#include "gameObjects/scenes/Shop.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Star.h"
#include "engine/Lib.h"
#include "engine/MButton.h"
#include "engine/MEngine.h"
#include "engine/MMovieClip.h"
#include "engine/MStage.h"
#include "engine/MTextField.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/achievements/MSelectionHighlighter.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Helpers.h"
#include "engine/system/MLocale.h"
#include "engine/system/MT.h"
#include "engine/system/Random.h"
#include "engine/system/Settings.h"
#include "gameObjects/Economy.h"
#include "gameObjects/GameState.h"
#include "gameObjects/GoldCounter.h"
#include "gameObjects/SavedGame.h"
#include "gameObjects/ShopCatalogue.h"
#include "gameObjects/ShopItem.h"
#include "gameObjects/SkillBar.h"
#include "gameObjects/SoundIds.h"
#include "gameObjects/scenes/MainMenu.h"

namespace gameObjects::scenes {

using engine::Lib;
using engine::MButton;
using engine::MDisplayObject;
using engine::MDisplayObjectContainer;
using engine::MStage;
using engine::system::MLocale;
using engine::system::Random;
using engine::system::Settings;
using engine::system::Value;

namespace {

// Item tabs: items stand on one line, spaced by a margin, shrunk to fit the height.
constexpr double ITEMS_LINE_Y = 345;
constexpr double ITEMS_MARGIN = 80;
constexpr double ITEM_MAX_H = 340;
constexpr double ITEM_MAX_W = 10000;
constexpr double LAYER_MIN_WIDTH = 820;
// The item panel's pictures.
constexpr double MODAL_ITEM_MAX_W = 290;
constexpr double MODAL_ITEM_MAX_H = 280;

// Alert icons of the tab buttons: in place, and out of sight on the selected tab.
constexpr double ALERT_X = 7;
constexpr double ALERT_HIDDEN_X = -2119;

// Layers that are not shown slide up and fade out.
constexpr double HIDDEN_LAYER_Y = -220;
constexpr double LAYER_SLIDE_STEP = 25;
constexpr double LAYER_FADE_STEP = 0.1;

constexpr int32_t ICON_OWNED = 0;
constexpr int32_t ICON_UPGRADE = 1;
constexpr int32_t ICON_PURCHASE = 2;

// The library object of the badge that marks the item in hand on its shelf, and its room from the item's foot.
constexpr const char* IN_HAND_MARK = "shopItemInHand";
constexpr double IN_HAND_MARK_GAP = 24;

constexpr int COINS = 5;
constexpr int STARS_BEHIND = 14;
constexpr int STARS_BEHIND_INDEX = 13;

double roundHalfUp(double v) { return std::floor(v + 0.5); }

// Shrinks (never enlarges) an item to fit a box, keeping its centre on its parent's origin.
void fit(ShopItem* item, double maxW, double maxH) {
    const double s = std::min(maxH / item->rect.height, maxW / item->rect.width);
    if (!(s < 1)) return;
    item->scale = s;
    item->x *= s;
    item->y *= s;
}

ShopItem* firstItemIn(MDisplayObjectContainer* button) {
    for (MDisplayObject* child : button->childrens)
        if (auto* item = dynamic_cast<ShopItem*>(child)) return item;
    return nullptr;
}

void setVisible(MDisplayObject* o, bool visible) {
    if (o) o->visible = visible;
}

std::vector<engine::MTextField*> textFieldsOf(MDisplayObjectContainer* container) {
    std::vector<engine::MTextField*> fields;
    if (container)
        for (MDisplayObject* child : container->childrens)
            if (auto* field = dynamic_cast<engine::MTextField*>(child); field && field->name == "txt")
                fields.push_back(field);
    return fields;
}

std::vector<double> textPlaces(MDisplayObjectContainer* container) {
    std::vector<double> places;
    for (engine::MTextField* field : textFieldsOf(container)) places.push_back(field->x);
    return places;
}

// A description moves its fields left by its width; a second one must start from where the data put them.
void restoreTextPlaces(MDisplayObjectContainer* container, const std::vector<double>& places) {
    std::vector<engine::MTextField*> fields = textFieldsOf(container);
    for (size_t i = 0; i < fields.size() && i < places.size(); ++i) fields[i]->x = places[i];
}

}  // namespace

// ---- owned levels and prices ------------------------------------------------------------

ShopItem* Shop::loadItem(const std::string& name, bool nextLevel, bool onlyIfBuyed) {
    const int32_t level = ShopCatalogue::getVeaponLevelIHave(name) + (nextLevel ? 1 : 0);
    if (onlyIfBuyed && level < 1) return nullptr;
    const std::string objectName = ShopCatalogue::levelObjectName(name, level);
    if (!Lib::hasObject(objectName)) return nullptr;
    MDisplayObject* loaded = Lib::loadObject(objectName);
    auto* item = dynamic_cast<ShopItem*>(loaded);
    if (!item) {
        Lib::disposeObjectAndChildrens(loaded);
        return nullptr;
    }
    item->x = -roundHalfUp((item->rect.x + item->rect.x + item->rect.width) / 2);
    item->y = -roundHalfUp((item->rect.y + item->rect.y + item->rect.height) / 2);
    if (item->isPremium()) item->price = -item->premiumPrice;
    ShopCatalogue::state.pricesCache[objectName] = item->price;
    item->stopAllSubAnimations();
    item->name = objectName;
    while (MDisplayObject* gameOnly = item->getChildrenByNameRecursive("deleteInShop"))
        Lib::disposeObjectAndChildrens(gameOnly);
    return item;
}

// ---- item tabs ---------------------------------------------------------------------------------

void Shop::enumTab(const std::string& tab) {
    Layer* layer = nullptr;
    if (auto known = state.shelf.tabs.find(tab); known != state.shelf.tabs.end()) {
        layer = known->second;
        if (state.shelf.currentLayer == layer) state.shelf.currentLayer = nullptr;
        layer->removeAllChilds();
    } else {
        layer = Lib::load<Layer>("engine.achievements.MScrollLayer");
        if (!layer) return;
        state.shelf.tabs[tab] = layer;
        state.shelf.tabsArray.push_back(layer);
        if (state.building) state.building->ownLayers_.push_back(layer);
    }

    const std::vector<std::string>& names = ShopCatalogue::itemsList(tab);
    for (const std::string& name : names)
        if (ShopCatalogue::getItemPriceToBuyNext(name, true) < 0 && ShopCatalogue::getVeaponLevelIHave(name) == 0)
            ShopCatalogue::setVeaponLevelIHave(name, 1);

    std::vector<MButton*> buttons;
    double cursor = ITEMS_MARGIN;
    for (const std::string& name : names)
        if (MButton* button = itemButton(name, cursor)) buttons.push_back(button);
    cursor += ITEMS_MARGIN;
    layer->name = tab;
    layer->visibleArea.width = LAYER_MIN_WIDTH;
    layer->fullArea.width = std::max(cursor, LAYER_MIN_WIDTH);
    for (MButton* button : buttons) layer->addChild(button);
    layer->recalcGlobalsRecursive();
}

MButton* Shop::itemButton(const std::string& name, double& cursor) {
    ShopItem* item = loadItem(name);
    if (!item) return nullptr;
    const double w = item->rect.width;
    const double h = item->rect.height;
    auto* button = Lib::hasObject("shopItemBtn") ? Lib::load<MButton>("shopItemBtn") : nullptr;
    if (!button) {
        Lib::disposeObjectAndChildrens(item);
        return nullptr;
    }
    button->rect = engine::system::Rect{-w / 2, -h / 2, w, h};
    fit(item, ITEM_MAX_W, ITEM_MAX_H);
    button->y = ITEMS_LINE_Y - (h / 2) * item->scale;
    button->x = cursor + roundHalfUp(w / 2);
    button->name = name;
    button->addChildAt(item, 0);
    cursor += w + ITEMS_MARGIN;
    if (MDisplayObject* icon = button->getChildrenByName("icon")) {
        icon->y = h / 2;
        icon->x = w / 4;
    }
    // The in-hand badge sits on the shelf at the item's foot, on the other side from the alert icon.
    if (Lib::hasObject(IN_HAND_MARK))
        if (MDisplayObject* mark = Lib::loadObject(IN_HAND_MARK)) {
            mark->name = IN_HAND_MARK;
            mark->x = -w / 4 - IN_HAND_MARK_GAP;
            mark->y = (h / 2) * item->scale;
            mark->visible = false;
            button->addChild(mark);
        }
    return button;
}

MDisplayObject* Shop::alertIcon(const std::string& tab) {
    if (!state.instance) return nullptr;
    auto* button = state.instance->child<MDisplayObjectContainer>(tab);
    return button ? button->getChildrenAt(0) : nullptr;
}

bool Shop::renewItemIcon(MButton* button, int32_t gold) {
    const int32_t p = ShopCatalogue::getItemPriceToBuyNext(button->name);
    if (0 < p && p < ShopCatalogue::state.closestPriceToBuy) ShopCatalogue::state.closestPriceToBuy = p;
    const bool owned = ShopCatalogue::getVeaponLevelIHave(button->name) > 0;
    auto* icon = button->child<engine::MMovieClip>("icon");
    if (gold >= p) {
        if (icon) {
            icon->play();
            icon->frame = owned ? ICON_UPGRADE : ICON_PURCHASE;
            icon->visible = true;
        }
        return p > 0;
    }
    if (icon) {
        icon->stop();
        icon->scaleX = icon->scaleY = 1;
        icon->frame = ICON_OWNED;
        icon->visible = owned;
    }
    return false;
}

void Shop::renewItemsIcons() {
    ShopCatalogue::state.closestPriceToBuy = Economy::NO_PRICE;
    state.firstAlertedTabName.clear();
    const int32_t gold = game.gold;
    for (Layer* layer : state.shelf.tabsArray) {
        if (layer == state.shelf.skillsTab || layer->name == "skillsTab") continue;
        const std::string tab = layer->name;
        bool alert = false;
        state.shelf.latestTabsAlertedButtons.erase(tab);
        for (MDisplayObject* child : layer->childrens) {
            auto* button = dynamic_cast<MButton*>(child);
            if (!button || !renewItemIcon(button, gold)) continue;
            alert = true;
            state.shelf.latestTabsAlertedButtons[tab] = button;
        }
        if (alert && state.firstAlertedTabName.empty()) state.firstAlertedTabName = tab;
        setVisible(alertIcon(tab), alert);
    }
    markItemsInHand();
    SkillBar* skill = SkillBar::refreshAllAndGetSkillToAlert();
    if (skill) {
        state.shelf.latestTabsAlertedButtons[SKILLS_TAB] = skill;
        if (state.firstAlertedTabName.empty()) state.firstAlertedTabName = SKILLS_TAB;
    } else {
        // A bar of an earlier shop object must not stay the target.
        state.shelf.latestTabsAlertedButtons.erase(SKILLS_TAB);
    }
    setVisible(alertIcon(SKILLS_TAB), skill != nullptr);
}

void Shop::onTabBtnClick(const std::string& name) {
    cancelPendingClose();
    MButton* button =
        name.empty() ? MButton::clickedButton : (state.instance ? state.instance->child<MButton>(name) : nullptr);
    if (!button) return;
    const std::string tab = button->name;
    for (const char* t : {SKILLS_TAB, "weapon", "bag", "glowe"})
        if (MDisplayObject* icon = alertIcon(t)) icon->x = ALERT_X;
    if (MDisplayObject* icon = alertIcon(tab)) icon->x = ALERT_HIDDEN_X;
    auto known = state.shelf.tabs.find(tab);
    Layer* layer = known != state.shelf.tabs.end() ? known->second : nullptr;
    if (layer && layer != state.shelf.currentLayer) {
        state.shelf.currentLayer = layer;
        if (state.shelf.layersContainer) state.shelf.layersContainer->addChild(layer);
    }
    if (state.shelf.shopBtnHighlight) state.shelf.shopBtnHighlight->select(button);
    // Skills have no items to open; their hint speaks of the level gems.
    if (auto* hint = state.instance ? state.instance->child<engine::MTextField>("hint") : nullptr)
        hint->setTranslatableText(tab == SKILLS_TAB ? "SHOP_HINT_SKILLS" : "SHOP_HINT");
    auto target = state.shelf.latestTabsAlertedButtons.find(tab);
    if (state.shelf.currentLayer && target != state.shelf.latestTabsAlertedButtons.end() && target->second) {
        bool& scrolledBefore = state.instantScrollForTabs[tab];
        state.shelf.currentLayer->scrollTo(target->second, {}, !scrolledBefore);
        scrolledBefore = true;
    }
}

// ---- the item panel -----------------------------------------------------------------------

void Shop::itemClicked() {
    cancelPendingClose();
    setVisible(goldCounter, false);
    MButton* button = MButton::clickedButton;
    if (!button) return;
    state.clickedItemName = button->name;
    state.panel.clickedItem = firstItemIn(button);

    ShopItem* owned = nullptr;
    loadLevels(owned, state.panel.itemUpgrade);
    const char* modalName = owned && state.panel.itemUpgrade ? "shopItemModal" : "shopItemModalSingle";
    auto* panel = Lib::hasObject(modalName) ? Lib::load<MDisplayObjectContainer>(modalName) : nullptr;
    if (!panel) {
        Lib::disposeObjectAndChildrens(owned);
        Lib::disposeObjectAndChildrens(state.panel.itemUpgrade);
        state.panel.itemUpgrade = nullptr;
        return;
    }
    state.panel.modal = panel;
    state.panel.currentPicContainer = panel->find<engine::MMovieClip>("currentPicContainer");
    state.panel.upgradedPicContainer = panel->find<engine::MMovieClip>("upgradedPicContainer");
    state.panel.priceText = panel->find<engine::MTextField>("price");
    state.panel.buyBtn = panel->find<MButton>("buyBtn");
    state.currentTextPlaces = textPlaces(state.panel.currentPicContainer);
    state.upgradedTextPlaces = textPlaces(state.panel.upgradedPicContainer);
    fillPanel(owned);
    MStage::makeItModal(panel);
}

void Shop::loadLevels(ShopItem*& owned, ShopItem*& next) {
    owned = loadItem(state.clickedItemName, false, true);
    next = loadItem(state.clickedItemName, true);
    if (next && owned && ShopCatalogue::getItemPriceToBuyNext(state.clickedItemName, true) < 0) {
        Lib::disposeObjectAndChildrens(next);
        next = nullptr;
    }
}

void Shop::fillPanel(ShopItem* owned) {
    MDisplayObjectContainer* panel = state.panel.modal;
    auto* title = panel->find<engine::MTextField>("title");
    auto* noEnought = panel->find<MDisplayObject>("noEnought");
    auto* equipBtn = panel->find<MDisplayObject>("equipBtn");

    if (title) {
        const std::string levelTitle =
            state.clickedItemName + std::to_string(ShopCatalogue::getVeaponLevelIHave(state.clickedItemName));
        title->setText(MLocale::g(MLocale::haveId(levelTitle) ? levelTitle : state.clickedItemName));
    }

    if (owned && state.panel.currentPicContainer) {
        fit(owned, MODAL_ITEM_MAX_W, MODAL_ITEM_MAX_H);
        state.panel.currentPicContainer->addChildAt(owned, 1);
        const std::string type = state.shelf.currentLayer ? state.shelf.currentLayer->name : std::string();
        setVisible(equipBtn, SavedGame::getCurrentItem(type) != state.clickedItemName);
    } else {
        Lib::disposeObjectAndChildrens(owned);
        owned = nullptr;
        setVisible(equipBtn, false);
    }

    // The double panel keeps its next-level side only while there is a next level.
    setVisible(panel->find<MDisplayObject>("arrow"), state.panel.itemUpgrade != nullptr);
    setVisible(panel->find<MDisplayObject>("nextLabel"), state.panel.itemUpgrade != nullptr);
    if (state.panel.itemUpgrade && state.panel.upgradedPicContainer) {
        fit(state.panel.itemUpgrade, MODAL_ITEM_MAX_W, MODAL_ITEM_MAX_H);
        state.panel.upgradedPicContainer->addChildAt(state.panel.itemUpgrade, 1);
        const int32_t price = state.panel.itemUpgrade->price;
        if (state.panel.priceText) {
            state.panel.priceText->visible = true;
            state.panel.priceText->setText(
                MLocale::fill(MLocale::g("price:"), engine::system::formatPoints(std::abs(price))));
        }
        const bool tooExpensive = price > game.gold;
        setVisible(noEnought, tooExpensive);
        setVisible(state.panel.buyBtn, !tooExpensive);
        if (state.panel.buyBtn && state.panel.buyBtn->label)
            state.panel.buyBtn->label->setTranslatableText(owned ? "UPGRADE" : "BUY");
    } else {
        Lib::disposeObjectAndChildrens(state.panel.itemUpgrade);
        state.panel.itemUpgrade = nullptr;
        setVisible(noEnought, false);
        setVisible(state.panel.buyBtn, false);
        setVisible(state.panel.priceText, false);
    }

    if (owned)
        owned->describe(state.panel.currentPicContainer);
    else if (state.panel.currentPicContainer)
        ShopItem::clearText(state.panel.currentPicContainer);
    if (state.panel.itemUpgrade)
        state.panel.itemUpgrade->describe(state.panel.upgradedPicContainer);
    else if (state.panel.upgradedPicContainer)
        ShopItem::clearText(state.panel.upgradedPicContainer);
}

void Shop::showBoughtLevel() {
    // Only the double panel has room for the owned level beside the next one.
    if (!state.panel.modal || MStage::modalDialog != state.panel.modal || state.panel.modal->name != "shopItemModal" ||
        !state.panel.currentPicContainer)
        return;
    if (auto* shown = dynamic_cast<ShopItem*>(state.panel.currentPicContainer->getChildrenAt(1))) {
        if (shown->name == ShopCatalogue::levelObjectName(state.clickedItemName,
                                                          ShopCatalogue::getVeaponLevelIHave(state.clickedItemName)))
            return;
        Lib::disposeObjectAndChildrens(shown);
    }
    Lib::disposeObjectAndChildrens(state.panel.itemUpgrade);
    state.panel.itemUpgrade = nullptr;
    restoreTextPlaces(state.panel.currentPicContainer, state.currentTextPlaces);
    restoreTextPlaces(state.panel.upgradedPicContainer, state.upgradedTextPlaces);
    ShopItem* owned = nullptr;
    loadLevels(owned, state.panel.itemUpgrade);
    fillPanel(owned);
}

void Shop::buyClicked() {
    if (!state.panel.itemUpgrade || !state.shelf.currentLayer || !Economy::spend(state.panel.itemUpgrade->price))
        return;
    state.somethingBuyed = true;
    setVisible(state.panel.priceText, false);
    setVisible(state.panel.buyBtn, false);
    const int32_t level = ShopCatalogue::getVeaponLevelIHave(state.clickedItemName) + 1;
    ShopCatalogue::setVeaponLevelIHave(state.clickedItemName, level);
    const std::string tab = state.shelf.currentLayer->name;
    SavedGame::setCurrentItem(tab, state.clickedItemName);
    if (level > 1) {
        // The list shows the new level's object now; the old button and its item are gone.
        state.panel.clickedItem = nullptr;
        enumTab(tab);
        state.shelf.latestTabsAlertedButtons.erase(tab);
        onTabBtnClick(tab);
    }
    buyProcess();
    if (state.panel.currentPicContainer) state.panel.currentPicContainer->play();
    if (state.panel.upgradedPicContainer) state.panel.upgradedPicContainer->play();
    MainMenu::ratePromptShow();
}

void Shop::equip() {
    if (state.shelf.currentLayer) SavedGame::setCurrentItem(state.shelf.currentLayer->name, state.clickedItemName);
    markItemsInHand();
    hideModal();
}

void Shop::markItemsInHand() {
    for (Layer* layer : state.shelf.tabsArray) {
        if (layer == state.shelf.skillsTab) continue;
        const std::string inHand = SavedGame::getCurrentItem(layer->name);
        for (MDisplayObject* child : layer->childrens)
            if (auto* button = dynamic_cast<MButton*>(child))
                setVisible(button->getChildrenByName(IN_HAND_MARK), button->name == inHand);
    }
}

void Shop::hideModal() {
    MStage::hideQuestion();
    if (ShopCatalogue::state.closestPriceToBuy > game.gold && state.somethingBuyed && engine::MEngine::hasHost()) {
        cancelPendingClose();
        state.pendingClose = engine::MEngine::host().startTimer(SELF_CLOSE_MS, false, [] {
            state.pendingClose = 0;
            if (dynamic_cast<Shop*>(MStage::currentScene)) MStage::closeCurrentScene();
        });
    }
}

void Shop::cancelPendingClose() {
    if (state.pendingClose != 0 && engine::MEngine::hasHost()) engine::MEngine::host().stopTimer(state.pendingClose);
    state.pendingClose = 0;
}

void Shop::forgetModal() { state.panel = {}; }

// ---- purchase feedback ----------------------------------------------------------------------

void Shop::buyProcess() {
    // The money goes with the purchase, so a game closed in the shop neither loses the item nor refunds it.
    SavedGame::save();
    spawnCoins();
    if (state.instance)
        if (auto* mouth = state.instance->find<engine::MMovieClip>("mouth")) mouth->play();
    renewItemsIcons();
}

void Shop::spawnCoins() {
    MDisplayObjectContainer* target = MStage::modalDialog;
    if (!target) target = MStage::currentScene;
    if (!target || !Lib::hasObject("coin")) return;
    for (int i = 0; i < COINS; ++i) {
        auto* coin = Lib::load<engine::MSprite>("coin");
        if (!coin) continue;
        const engine::FrameList* frames = engine::system::MT::getAnim(coin->animation);
        const size_t count = frames ? frames->size() : 0;
        coin->frame = count > 0 ? static_cast<int32_t>(Random::next() * static_cast<double>(count)) : 0;
        coin->x = engine::MEngine::mouseX - target->x;
        coin->y = engine::MEngine::mouseY - target->y;
        coin->xSpeed = Random::next() * 8 - 4;
        coin->ySpeed = -Random::next() * 4;
        target->addChild(coin);
    }
}

void Shop::splash() {
    if (!state.panel.modal || !state.panel.itemUpgrade || MStage::modalDialog != state.panel.modal ||
        !Lib::hasObject("star"))
        return;
    engine::sound::Sounder::snd(sound::SND_HIT);
    const double x = state.panel.itemUpgrade->x_Global - state.panel.modal->x;
    const double y = state.panel.itemUpgrade->y_Global - state.panel.modal->y;
    Star::burst(state.panel.modal, x, y, Star::BURST, STARS_BEHIND, STARS_BEHIND_INDEX);
}

// ---- the scene ----------------------------------------------------------------------------

void Shop::init() {
    engine::MScene* scene = Lib::loadScene("shop");
    if (auto* shop = dynamic_cast<Shop*>(scene)) shop->onShow();
    // Only the lists and the prices are wanted; the scene itself is never shown.
    Lib::disposeObjectAndChildrens(scene);
}

void Shop::newPreConstruction() {
    engine::MScene::newPreConstruction();
    goldCounter = nullptr;
    ownLayers_.clear();
}

void Shop::constructor() {
    engine::MScene::constructor();
    state.shelf = {};
    state.building = state.shelf.owner = this;
    ShopCatalogue::state.pricesCache.clear();
    forgetModal();
    for (const char* tab : ITEM_TABS) enumTab(tab);
    state.shelf.skillsTab = find<Layer>("skillsTab");
    if (state.shelf.skillsTab) {
        state.shelf.tabs[SKILLS_TAB] = state.shelf.skillsTab;
        state.shelf.tabsArray.push_back(state.shelf.skillsTab);
        ownLayers_.push_back(state.shelf.skillsTab);
        SkillBar::createSkills(
            {
                {"power", [](int32_t level) { game.playersPow = level; }, 12, 22},
                {"accuracy", [](int32_t level) { game.playersAccuracy = level; }, 12, 20},
                {"candiesPrice", [](int32_t level) { game.candiesValue = 2 * level; }, 9, 40, 6},
            },
            state.shelf.skillsTab, buyProcess);
        state.shelf.skillsTab->detachFromParent();
    }
    state.building = nullptr;
}

void Shop::destructor() {
    cancelPendingClose();
    // Layers that are not shown stand outside the tree, so the scene's disposal would miss them.
    for (Layer* layer : ownLayers_)
        if (!layer->parent) Lib::disposeObjectAndChildrens(layer);
    if (state.shelf.owner == this) {
        state.shelf = {};
        forgetModal();
    }
    ownLayers_.clear();
    if (state.instance == this) state.instance = nullptr;
}

void Shop::onShow() {
    state.somethingBuyed = false;
    state.instance = this;
    state.shelf.layersContainer = find<MDisplayObjectContainer>("layersContainer");
    state.shelf.itemHighlight = find<engine::achievements::MSelectionHighlighter>("itemHighlight");
    state.shelf.shopBtnHighlight = find<engine::achievements::MSelectionHighlighter>("shopBtnHighlight");
    renewItemsIcons();
    onTabBtnClick(state.firstAlertedTabName.empty() ? "weapon" : state.firstAlertedTabName);
}

void Shop::update() {
    for (Layer* layer : state.shelf.tabsArray) {
        if (layer == state.shelf.currentLayer) {
            layer->y = 0;
            layer->alpha = engine::system::stepTo(layer->alpha, 1, LAYER_FADE_STEP);
            layer->visible = true;
        } else if (layer->visible) {
            layer->y = engine::system::stepTo(layer->y, HIDDEN_LAYER_Y, LAYER_SLIDE_STEP);
            layer->alpha = engine::system::stepTo(layer->alpha, 0, LAYER_FADE_STEP);
            if (layer->alpha < 0.01) layer->visible = false;
        }
    }
    setVisible(goldCounter, true);
}

void Shop::describe(engine::system::ClassBuilder<Shop>& b) {
    using T = Shop;
    b.slot("goldCounter", &T::goldCounter)
        .method("itemClicked", &T::itemClicked)
        .staticField(
            "closestPriceToBuy", [] { return Value(ShopCatalogue::state.closestPriceToBuy); },
            [](const Value& v) { ShopCatalogue::state.closestPriceToBuy = v.toInt(); })
        .staticField("instance", [] { return Value(static_cast<engine::system::Reflected*>(state.instance)); })
        .staticMethod("getVeaponLevelIHave", ShopCatalogue::getVeaponLevelIHave)
        .staticMethod("onTabBtnClick", onTabBtnClick)
        .staticMethod("init", init)
        .staticMethod("buyClicked", buyClicked)
        .staticMethod("equip", equip)
        .staticMethod("hideModal", hideModal)
        .staticMethod("buyProcess", buyProcess)
        .staticMethod("renewItemsIcons", renewItemsIcons)
        .staticMethod("spawnCoins", spawnCoins)
        .staticMethod("splash", splash)
        .staticMethod("showBoughtLevel", showBoughtLevel);
}

}  // namespace gameObjects::scenes
