/*
 * Builds the shop's shelves, sells and equips items, and gives feedback on a purchase. The
 * constructor builds one layer per item tab from the catalogue, onShow refreshes the icons and
 * selects a tab, and update fades the layers in and out. A click on a shelf button opens a panel
 * holding freshly loaded objects for the owned and the next level, and buying or equipping works
 * on that panel. Nearly everything goes through classState, whose pointers belong to one scene
 * object at a time, so shelf and panel have to be cleared together with the object that built
 * them.
 */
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
// Stands before the first item, between neighbours and, added twice, after the last one.
constexpr double ITEMS_MARGIN = 80;
constexpr double ITEM_MAX_H = 340;
// So wide that height decides the scale: width takes over only for an item more than about 29
// times wider than tall (10000 / 340).
constexpr double ITEM_MAX_W = 10000;
// A tab with few items still gets a layer as wide as the screen.
constexpr double LAYER_MIN_WIDTH = engine::MEngine::W;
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

// Frame numbers of a shelf button's "icon" clip, set by renewItemIcon.
constexpr int32_t ICON_OWNED = 0;
constexpr int32_t ICON_UPGRADE = 1;
constexpr int32_t ICON_PURCHASE = 2;

// The library object of the badge that marks the item in hand on its shelf, and its room from the item's foot.
constexpr const char* IN_HAND_MARK = "shopItemInHand";
constexpr double IN_HAND_MARK_GAP = 24;

constexpr int COINS = 5;
constexpr int STARS_BEHIND = 14;
constexpr int STARS_BEHIND_INDEX = 13;

// Halves go towards positive infinity, so 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

// Shrinks (never enlarges) an item to fit a box, keeping its centre on its parent's origin.
void fit(ShopItem* item, double maxW, double maxH) {
    // The tighter side decides: a 580 x 280 item in a 290 x 280 box gets min(1, 0.5) = 0.5. The
    // scale is assigned but the position is multiplied, so call this once per freshly loaded item;
    // a second call would pull it off centre.
    const double s = std::min(maxH / item->rect.height, maxW / item->rect.width);
    // An item that already fits keeps its size, and so does one of zero width and height, whose
    // quotients are infinite.
    if (!(s < 1)) return;
    item->scale = s;
    item->x *= s;
    item->y *= s;
}

// The item stays owned by the button; the caller only borrows the pointer. Null when the button
// holds no item.
ShopItem* firstItemIn(MDisplayObjectContainer* button) {
    for (MDisplayObject* child : button->childrens)
        if (auto* item = dynamic_cast<ShopItem*>(child)) return item;
    return nullptr;
}

// Accepts null, because many parts of the scene and the panels are optional and come from lookups
// that may find nothing.
void setVisible(MDisplayObject* o, bool visible) {
    if (o) o->visible = visible;
}

// Only direct children named "txt" count, in child order. textPlaces and restoreTextPlaces pair
// fields by that order, so both must see the same fields. A null container gives an empty list.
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
    // Stops at the shorter list, so fields without a recorded place stay where they are.
    std::vector<engine::MTextField*> fields = textFieldsOf(container);
    for (size_t i = 0; i < fields.size() && i < places.size(); ++i) fields[i]->x = places[i];
}

}  // namespace

// ---- owned levels and prices ------------------------------------------------------------

ShopItem* Shop::loadItem(const std::string& name, bool nextLevel, bool onlyIfBuyed) {
    // With level 2 owned, the plain call loads level 2 and nextLevel loads level 3. An item not
    // owned gives level 0, which onlyIfBuyed turns into null.
    const int32_t level = ShopCatalogue::getVeaponLevelIHave(name) + (nextLevel ? 1 : 0);
    if (onlyIfBuyed && level < 1) return nullptr;
    const std::string objectName = ShopCatalogue::levelObjectName(name, level);
    if (!Lib::hasObject(objectName)) return nullptr;
    MDisplayObject* loaded = Lib::loadObject(objectName);
    auto* item = dynamic_cast<ShopItem*>(loaded);
    if (!item) {
        // The library made an object of another type; nobody else holds it, so it is disposed
        // here.
        Lib::disposeObjectAndChildrens(loaded);
        return nullptr;
    }
    // Moves the middle of the rectangle to the parent's origin, which fit and the button's centred
    // rect rely on. With rect.x = -10 and width 50 the middle is at 15, so x becomes -15.
    item->x = -roundHalfUp((item->rect.x + item->rect.x + item->rect.width) / 2);
    item->y = -roundHalfUp((item->rect.y + item->rect.y + item->rect.height) / 2);
    // A negative price marks a premium item; enumTab and loadLevels test for the sign. This must
    // come before the price goes into the cache.
    if (item->isPremium()) item->price = -item->premiumPrice;
    ShopCatalogue::classState.pricesCache[objectName] = item->price;
    item->stopAllSubAnimations();
    // The object name includes the level, and showBoughtLevel compares it to tell which level the
    // panel shows.
    item->name = objectName;
    // Searches again after each disposal, because disposing one part changes the tree being
    // searched. Ends when no part of that name is left.
    while (MDisplayObject* gameOnly = item->getChildrenByNameRecursive("deleteInShop"))
        Lib::disposeObjectAndChildrens(gameOnly);
    return item;
}

// ---- item tabs ---------------------------------------------------------------------------------

void Shop::enumTab(const std::string& tab) {
    // An existing layer is emptied and reused, so pointers to it in tabs, tabsArray and ownLayers_
    // stay valid. Pointers to its old buttons do not, and callers must drop them.
    Layer* layer = nullptr;
    if (auto known = classState.shelf.tabs.find(tab); known != classState.shelf.tabs.end()) {
        layer = known->second;
        // Makes the next onTabBtnClick treat the rebuilt layer as newly selected and attach it to
        // the container again.
        if (classState.shelf.currentLayer == layer) classState.shelf.currentLayer = nullptr;
        layer->removeAllChilds();
    } else {
        layer = Lib::load<Layer>("engine.achievements.MScrollLayer");
        if (!layer) return;
        classState.shelf.tabs[tab] = layer;
        classState.shelf.tabsArray.push_back(layer);
        // Only layers made during the constructor are recorded, and the destructor disposes those
        // that stand outside the tree.
        if (classState.building) classState.building->ownLayers_.push_back(layer);
    }

    const std::vector<std::string>& names = ShopCatalogue::itemsList(tab);
    // Items with a negative price are granted at level 1 when not yet owned. This runs before the
    // buttons are built, since itemButton loads the object of the owned level.
    for (const std::string& name : names)
        if (ShopCatalogue::getItemPriceToBuyNext(name, true) < 0 && ShopCatalogue::getVeaponLevelIHave(name) == 0)
            ShopCatalogue::setVeaponLevelIHave(name, 1);

    std::vector<MButton*> buttons;
    // The cursor is the left edge of the next item. A single item 200 wide is centred at 80 + 100
    // = 180 and moves the cursor to 360; the closing margin makes it 440, which the minimum width
    // may then raise.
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

// The caller receives a button without a parent and must add it to a layer. On failure the cursor
// does not move, so a missing item leaves no gap.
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
    // Uses the full size, before fit shrinks the item, so the button's area and the spacing on the
    // shelf follow the unscaled width.
    button->rect = engine::system::Rect{-w / 2, -h / 2, w, h};
    fit(item, ITEM_MAX_W, ITEM_MAX_H);
    // Puts the foot of the shrunken item on the line. At height 680 the scale is 0.5 and y = 345 -
    // 340 * 0.5 = 175, so the foot is at 175 + 170 = 345.
    button->y = ITEMS_LINE_Y - (h / 2) * item->scale;
    button->x = cursor + roundHalfUp(w / 2);
    // The button's name is the item's catalogue name; clicks, icons and the in-hand badge all look
    // the item up by it.
    button->name = name;
    // Index 0 puts the item before the button's own children, so firstItemIn meets it first.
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
            // Hidden until markItemsInHand compares the button's name with the equipped item.
            mark->visible = false;
            button->addChild(mark);
        }
    return button;
}

// The icon is taken by position, as the first child of the tab's button in the scene, so the
// button's child order matters. Null until a shop has been shown.
MDisplayObject* Shop::alertIcon(const std::string& tab) {
    if (!classState.instance) return nullptr;
    auto* button = classState.instance->child<MDisplayObjectContainer>(tab);
    return button ? button->getChildrenAt(0) : nullptr;
}

bool Shop::renewItemIcon(MButton* button, int32_t gold) {
    const int32_t p = ShopCatalogue::getItemPriceToBuyNext(button->name);
    // Keeps the lowest positive price, affordable or not. It can only go down, so renewItemsIcons
    // has to reset it before a pass.
    if (0 < p && p < ShopCatalogue::classState.closestPriceToBuy) ShopCatalogue::classState.closestPriceToBuy = p;
    const bool owned = ShopCatalogue::getVeaponLevelIHave(button->name) > 0;
    auto* icon = button->child<engine::MMovieClip>("icon");
    // A price of zero or less also passes here with any gold of zero or more and shows the icon,
    // but the result is true only for a positive price, so such an item raises no alert on its
    // tab.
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
        // The clip may be halted partway through its animation, so its scale is put back to 1.
        icon->scaleX = icon->scaleY = 1;
        icon->frame = ICON_OWNED;
        icon->visible = owned;
    }
    return false;
}

// Call after anything that changes the gold, the owned levels or the equipped item. Alerts, scroll
// targets and closestPriceToBuy are all worked out anew from the current shelf.
void Shop::renewItemsIcons() {
    ShopCatalogue::classState.closestPriceToBuy = Economy::NO_PRICE;
    classState.firstAlertedTabName.clear();
    const int32_t gold = game.gold;
    for (Layer* layer : classState.shelf.tabsArray) {
        // Skills have bars instead of item buttons and are handled after the loop.
        if (layer == classState.shelf.skillsTab || layer->name == "skillsTab") continue;
        const std::string tab = layer->name;
        bool alert = false;
        classState.shelf.latestTabsAlertedButtons.erase(tab);
        for (MDisplayObject* child : layer->childrens) {
            auto* button = dynamic_cast<MButton*>(child);
            if (!button || !renewItemIcon(button, gold)) continue;
            alert = true;
            // Later buttons overwrite earlier ones, so the tab scrolls to its last affordable
            // item.
            classState.shelf.latestTabsAlertedButtons[tab] = button;
        }
        // The first alerted tab in tabsArray order wins; skills get the place only when no item
        // tab has an alert.
        if (alert && classState.firstAlertedTabName.empty()) classState.firstAlertedTabName = tab;
        setVisible(alertIcon(tab), alert);
    }
    markItemsInHand();
    SkillBar* skill = SkillBar::refreshAllAndGetSkillToAlert();
    if (skill) {
        classState.shelf.latestTabsAlertedButtons[SKILLS_TAB] = skill;
        if (classState.firstAlertedTabName.empty()) classState.firstAlertedTabName = SKILLS_TAB;
    } else {
        // A bar of an earlier shop object must not stay the target.
        classState.shelf.latestTabsAlertedButtons.erase(SKILLS_TAB);
    }
    setVisible(alertIcon(SKILLS_TAB), skill != nullptr);
}

void Shop::onTabBtnClick(const std::string& name) {
    // Any sign that the player is still shopping stops the self-closing timer.
    cancelPendingClose();
    MButton* button = name.empty() ? MButton::clickedButton
                                   : (classState.instance ? classState.instance->child<MButton>(name) : nullptr);
    if (!button) return;
    const std::string tab = button->name;
    // The selected tab's icon is moved away rather than hidden, because its visibility belongs to
    // renewItemsIcons, which may switch it on again while the tab is open.
    for (const char* t : {SKILLS_TAB, "weapon", "bag", "glowe"})
        if (MDisplayObject* icon = alertIcon(t)) icon->x = ALERT_X;
    if (MDisplayObject* icon = alertIcon(tab)) icon->x = ALERT_HIDDEN_X;
    auto known = classState.shelf.tabs.find(tab);
    Layer* layer = known != classState.shelf.tabs.end() ? known->second : nullptr;
    // The previous layer is not removed here; update slides and fades it out once it is no longer
    // current.
    if (layer && layer != classState.shelf.currentLayer) {
        classState.shelf.currentLayer = layer;
        if (classState.shelf.layersContainer) classState.shelf.layersContainer->addChild(layer);
    }
    if (classState.shelf.shopBtnHighlight) classState.shelf.shopBtnHighlight->select(button);
    // Skills have no items to open; their hint speaks of the level gems.
    if (auto* hint = classState.instance ? classState.instance->child<engine::MTextField>("hint") : nullptr)
        hint->setTranslatableText(tab == SKILLS_TAB ? "SHOP_HINT_SKILLS" : "SHOP_HINT");
    auto target = classState.shelf.latestTabsAlertedButtons.find(tab);
    if (classState.shelf.currentLayer && target != classState.shelf.latestTabsAlertedButtons.end() && target->second) {
        // A tab not yet in the map starts as false, so its first scroll passes true and later ones
        // pass false. The map is outside Shelf, so rebuilding the shop does not reset it.
        bool& scrolledBefore = classState.instantScrollForTabs[tab];
        classState.shelf.currentLayer->scrollTo(target->second, {}, !scrolledBefore);
        scrolledBefore = true;
    }
}

// ---- the item panel -----------------------------------------------------------------------

void Shop::itemClicked() {
    cancelPendingClose();
    // Lasts until the next update, which shows the counter again.
    setVisible(goldCounter, false);
    MButton* button = MButton::clickedButton;
    if (!button) return;
    classState.clickedItemName = button->name;
    classState.panel.clickedItem = firstItemIn(button);

    ShopItem* owned = nullptr;
    loadLevels(owned, classState.panel.itemUpgrade);
    // The double panel needs both an owned and a next level. A first purchase or an item at its
    // last level gets the single one.
    const char* modalName = owned && classState.panel.itemUpgrade ? "shopItemModal" : "shopItemModalSingle";
    auto* panel = Lib::hasObject(modalName) ? Lib::load<MDisplayObjectContainer>(modalName) : nullptr;
    // No panel took the loaded items over, so both are disposed and the upgrade pointer is
    // cleared.
    if (!panel) {
        Lib::disposeObjectAndChildrens(owned);
        Lib::disposeObjectAndChildrens(classState.panel.itemUpgrade);
        classState.panel.itemUpgrade = nullptr;
        return;
    }
    classState.panel.modal = panel;
    classState.panel.currentPicContainer = panel->find<engine::MMovieClip>("currentPicContainer");
    classState.panel.upgradedPicContainer = panel->find<engine::MMovieClip>("upgradedPicContainer");
    classState.panel.priceText = panel->find<engine::MTextField>("price");
    classState.panel.buyBtn = panel->find<MButton>("buyBtn");
    // Must come before fillPanel, whose describe calls move these fields.
    classState.currentTextPlaces = textPlaces(classState.panel.currentPicContainer);
    classState.upgradedTextPlaces = textPlaces(classState.panel.upgradedPicContainer);
    fillPanel(owned);
    MStage::makeItModal(panel);
}

// Both results are new objects without a parent; fillPanel places or disposes them. Whatever the
// two pointers held before is overwritten, so dispose of it first.
void Shop::loadLevels(ShopItem*& owned, ShopItem*& next) {
    owned = loadItem(classState.clickedItemName, false, true);
    next = loadItem(classState.clickedItemName, true);
    // A negative price means a premium item, which has nothing more to sell once owned.
    if (next && owned && ShopCatalogue::getItemPriceToBuyNext(classState.clickedItemName, true) < 0) {
        Lib::disposeObjectAndChildrens(next);
        next = nullptr;
    }
}

// Takes over `owned` and panel.itemUpgrade: each goes into its picture container or is disposed.
// Used for a new panel and again by showBoughtLevel, so it sets every visibility both ways.
void Shop::fillPanel(ShopItem* owned) {
    MDisplayObjectContainer* panel = classState.panel.modal;
    auto* title = panel->find<engine::MTextField>("title");
    auto* noEnought = panel->find<MDisplayObject>("noEnought");
    auto* equipBtn = panel->find<MDisplayObject>("equipBtn");

    if (title) {
        // Looks for a title of the level first: a name "bat" at level 2 tries "bat2" and falls
        // back to "bat".
        const std::string levelTitle =
            classState.clickedItemName + std::to_string(ShopCatalogue::getVeaponLevelIHave(classState.clickedItemName));
        title->setText(MLocale::g(MLocale::haveId(levelTitle) ? levelTitle : classState.clickedItemName));
    }

    if (owned && classState.panel.currentPicContainer) {
        fit(owned, MODAL_ITEM_MAX_W, MODAL_ITEM_MAX_H);
        // Index 1 is where showBoughtLevel looks for the shown item, so the two must agree.
        classState.panel.currentPicContainer->addChildAt(owned, 1);
        const std::string type = classState.shelf.currentLayer ? classState.shelf.currentLayer->name : std::string();
        // The equip button is pointless for the item already in hand, so it shows only for another
        // owned item.
        setVisible(equipBtn, SavedGame::getCurrentItem(type) != classState.clickedItemName);
    } else {
        Lib::disposeObjectAndChildrens(owned);
        owned = nullptr;
        setVisible(equipBtn, false);
    }

    // The double panel keeps its next-level side only while there is a next level.
    setVisible(panel->find<MDisplayObject>("arrow"), classState.panel.itemUpgrade != nullptr);
    setVisible(panel->find<MDisplayObject>("nextLabel"), classState.panel.itemUpgrade != nullptr);
    if (classState.panel.itemUpgrade && classState.panel.upgradedPicContainer) {
        fit(classState.panel.itemUpgrade, MODAL_ITEM_MAX_W, MODAL_ITEM_MAX_H);
        classState.panel.upgradedPicContainer->addChildAt(classState.panel.itemUpgrade, 1);
        const int32_t price = classState.panel.itemUpgrade->price;
        if (classState.panel.priceText) {
            classState.panel.priceText->visible = true;
            // Premium prices are stored negative, so the sign is dropped for display.
            classState.panel.priceText->setText(
                MLocale::fill(MLocale::g("price:"), engine::system::formatPoints(std::abs(price))));
        }
        // Having exactly the price is enough: at price 500, 499 gold shows the notice and 500
        // shows the buy button.
        const bool tooExpensive = price > game.gold;
        setVisible(noEnought, tooExpensive);
        setVisible(classState.panel.buyBtn, !tooExpensive);
        if (classState.panel.buyBtn && classState.panel.buyBtn->label)
            classState.panel.buyBtn->label->setTranslatableText(owned ? "UPGRADE" : "BUY");
    } else {
        Lib::disposeObjectAndChildrens(classState.panel.itemUpgrade);
        classState.panel.itemUpgrade = nullptr;
        setVisible(noEnought, false);
        setVisible(classState.panel.buyBtn, false);
        setVisible(classState.panel.priceText, false);
    }

    // Descriptions are written last, after the items are in place; a side without an item has its
    // text cleared instead.
    if (owned)
        owned->describe(classState.panel.currentPicContainer);
    else if (classState.panel.currentPicContainer)
        ShopItem::clearText(classState.panel.currentPicContainer);
    if (classState.panel.itemUpgrade)
        classState.panel.itemUpgrade->describe(classState.panel.upgradedPicContainer);
    else if (classState.panel.upgradedPicContainer)
        ShopItem::clearText(classState.panel.upgradedPicContainer);
}

void Shop::showBoughtLevel() {
    // Only the double panel has room for the owned level beside the next one.
    if (!classState.panel.modal || MStage::modalDialog != classState.panel.modal ||
        classState.panel.modal->name != "shopItemModal" || !classState.panel.currentPicContainer)
        return;
    // The item on the owned side carries its object name. If that is already the owned level,
    // nothing was bought since the panel was filled and it stays as it is.
    if (auto* shown = dynamic_cast<ShopItem*>(classState.panel.currentPicContainer->getChildrenAt(1))) {
        if (shown->name ==
            ShopCatalogue::levelObjectName(classState.clickedItemName,
                                           ShopCatalogue::getVeaponLevelIHave(classState.clickedItemName)))
            return;
        Lib::disposeObjectAndChildrens(shown);
    }
    Lib::disposeObjectAndChildrens(classState.panel.itemUpgrade);
    classState.panel.itemUpgrade = nullptr;
    // Both sides go back to their recorded places before fillPanel describes them again, or the
    // fields would drift further left with each purchase.
    restoreTextPlaces(classState.panel.currentPicContainer, classState.currentTextPlaces);
    restoreTextPlaces(classState.panel.upgradedPicContainer, classState.upgradedTextPlaces);
    ShopItem* owned = nullptr;
    loadLevels(owned, classState.panel.itemUpgrade);
    fillPanel(owned);
}

void Shop::buyClicked() {
    // spend comes last, so no gold is taken when there is nothing to buy or no tab to equip it on.
    if (!classState.panel.itemUpgrade || !classState.shelf.currentLayer ||
        !Economy::spend(classState.panel.itemUpgrade->price))
        return;
    classState.somethingBuyed = true;
    // The panel still holds the item just bought, so its price and buy button stay hidden until
    // fillPanel runs again.
    setVisible(classState.panel.priceText, false);
    setVisible(classState.panel.buyBtn, false);
    const int32_t level = ShopCatalogue::getVeaponLevelIHave(classState.clickedItemName) + 1;
    ShopCatalogue::setVeaponLevelIHave(classState.clickedItemName, level);
    // A copy, because enumTab clears currentLayer and the name is needed afterwards.
    const std::string tab = classState.shelf.currentLayer->name;
    SavedGame::setCurrentItem(tab, classState.clickedItemName);
    if (level > 1) {
        // The list shows the new level's object now; the old button and its item are gone.
        classState.panel.clickedItem = nullptr;
        enumTab(tab);
        // The recorded button went with the old shelf, so it is dropped before onTabBtnClick could
        // scroll to it; buyProcess then finds a new target.
        classState.shelf.latestTabsAlertedButtons.erase(tab);
        onTabBtnClick(tab);
    }
    buyProcess();
    if (classState.panel.currentPicContainer) classState.panel.currentPicContainer->play();
    if (classState.panel.upgradedPicContainer) classState.panel.upgradedPicContainer->play();
    MainMenu::ratePromptShow();
}

void Shop::equip() {
    if (classState.shelf.currentLayer)
        SavedGame::setCurrentItem(classState.shelf.currentLayer->name, classState.clickedItemName);
    markItemsInHand();
    hideModal();
}

// Compares names instead of keeping a pointer, so it also works after enumTab has rebuilt a shelf.
void Shop::markItemsInHand() {
    for (Layer* layer : classState.shelf.tabsArray) {
        if (layer == classState.shelf.skillsTab) continue;
        const std::string inHand = SavedGame::getCurrentItem(layer->name);
        for (MDisplayObject* child : layer->childrens)
            if (auto* button = dynamic_cast<MButton*>(child))
                setVisible(button->getChildrenByName(IN_HAND_MARK), button->name == inHand);
    }
}

void Shop::hideModal() {
    MStage::hideQuestion();
    // Leaves the shop only after a purchase and when even the cheapest price is out of reach: with
    // 50 gold and a closest price of 120 the timer starts, with 120 gold it does not.
    if (ShopCatalogue::classState.closestPriceToBuy > game.gold && classState.somethingBuyed &&
        engine::MEngine::hasHost()) {
        // Replaces a timer already running, so there is one at most and pendingClose names it.
        cancelPendingClose();
        classState.pendingClose = engine::MEngine::host().startTimer(SELF_CLOSE_MS, false, [] {
            classState.pendingClose = 0;
            // Another scene may have taken over while the timer ran, and that one must not be
            // closed.
            if (dynamic_cast<Shop*>(MStage::currentScene)) MStage::closeCurrentScene();
        });
    }
}

void Shop::cancelPendingClose() {
    if (classState.pendingClose != 0 && engine::MEngine::hasHost())
        engine::MEngine::host().stopTimer(classState.pendingClose);
    classState.pendingClose = 0;
}

void Shop::forgetModal() { classState.panel = {}; }

// ---- purchase feedback ----------------------------------------------------------------------

void Shop::buyProcess() {
    // The money goes with the purchase, so a game closed in the shop neither loses the item nor refunds it.
    SavedGame::save();
    spawnCoins();
    if (classState.instance)
        if (auto* mouth = classState.instance->find<engine::MMovieClip>("mouth")) mouth->play();
    renewItemsIcons();
}

// Coins go to the open dialog, or to the scene when there is none, and start at the pointer.
void Shop::spawnCoins() {
    MDisplayObjectContainer* target = MStage::modalDialog;
    if (!target) target = MStage::currentScene;
    if (!target || !Lib::hasObject("coin")) return;
    for (int i = 0; i < COINS; ++i) {
        auto* coin = Lib::load<engine::MSprite>("coin");
        if (!coin) continue;
        const engine::FrameList* frames = engine::system::MT::getAnim(coin->animation);
        const size_t count = frames ? frames->size() : 0;
        // Picks a random frame so the coins do not spin in step: 0.5 with 8 frames gives frame 4.
        // Without frames it stays at 0.
        coin->frame = count > 0 ? static_cast<int32_t>(Random::next() * static_cast<double>(count)) : 0;
        // Turns the pointer's position into the target's coordinates: pointer 400 and target 150
        // give 250.
        coin->x = engine::MEngine::mouseX - target->x;
        coin->y = engine::MEngine::mouseY - target->y;
        // Sideways speed spreads around zero and the vertical one points up: a draw of 0.25 gives
        // -2 sideways, and a draw of 0.25 for the other gives -1.
        coin->xSpeed = Random::next() * 8 - 4;
        coin->ySpeed = -Random::next() * 4;
        target->addChild(coin);
    }
}

void Shop::splash() {
    if (!classState.panel.modal || !classState.panel.itemUpgrade || MStage::modalDialog != classState.panel.modal ||
        !Lib::hasObject("star"))
        return;
    engine::sound::Sounder::snd(sound::SND_HIT);
    // The burst is placed in the panel's coordinates, so the panel's position is taken off the
    // item's global one.
    const double x = classState.panel.itemUpgrade->x_Global - classState.panel.modal->x;
    const double y = classState.panel.itemUpgrade->y_Global - classState.panel.modal->y;
    Star::burst(classState.panel.modal, x, y, Star::BURST, STARS_BEHIND, STARS_BEHIND_INDEX);
}

// ---- the scene ----------------------------------------------------------------------------

void Shop::init() {
    engine::MScene* scene = Lib::loadScene("shop");
    // onShow runs renewItemsIcons, which works out closestPriceToBuy. That value lives in
    // ShopCatalogue, so it outlasts the scene object disposed below.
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
    // Only forgets the pointers of an earlier shop object; its layers are still listed in that
    // object's ownLayers_ and are disposed by its destructor.
    classState.shelf = {};
    // Must be set before enumTab, which records each new layer with the object named here.
    classState.building = classState.shelf.owner = this;
    // Cleared before the tabs are built, because loadItem fills it again.
    ShopCatalogue::classState.pricesCache.clear();
    forgetModal();
    for (const char* tab : ITEM_TABS) enumTab(tab);
    classState.shelf.skillsTab = find<Layer>("skillsTab");
    if (classState.shelf.skillsTab) {
        classState.shelf.tabs[SKILLS_TAB] = classState.shelf.skillsTab;
        classState.shelf.tabsArray.push_back(classState.shelf.skillsTab);
        ownLayers_.push_back(classState.shelf.skillsTab);
        SkillBar::createSkills(
            {
                {"power", [](int32_t level) { game.playersPow = level; }, 12, 22},
                {"accuracy", [](int32_t level) { game.playersAccuracy = level; }, 12, 20},
                {"candiesPrice", [](int32_t level) { game.candiesValue = 2 * level; }, 9, 40, 6},
            },
            classState.shelf.skillsTab, buyProcess);
        // Taken out of the scene so that, like the item layers, it enters the tree only when its
        // tab is selected. ownLayers_ keeps it from being lost.
        classState.shelf.skillsTab->detachFromParent();
    }
    // Later enumTab calls rebuild existing layers and must not add to this object's list.
    classState.building = nullptr;
}

void Shop::destructor() {
    cancelPendingClose();
    // Layers that are not shown stand outside the tree, so the scene's disposal would miss them.
    for (Layer* layer : ownLayers_)
        if (!layer->parent) Lib::disposeObjectAndChildrens(layer);
    // A newer shop object may already have built its own shelf; clearing it from here would wipe
    // that one. The same holds for instance below.
    if (classState.shelf.owner == this) {
        classState.shelf = {};
        forgetModal();
    }
    ownLayers_.clear();
    if (classState.instance == this) classState.instance = nullptr;
}

void Shop::onShow() {
    classState.somethingBuyed = false;
    // Set before renewItemsIcons, since alertIcon finds the tab buttons through it.
    classState.instance = this;
    classState.shelf.layersContainer = find<MDisplayObjectContainer>("layersContainer");
    classState.shelf.itemHighlight = find<engine::achievements::MSelectionHighlighter>("itemHighlight");
    classState.shelf.shopBtnHighlight = find<engine::achievements::MSelectionHighlighter>("shopBtnHighlight");
    renewItemsIcons();
    // Needs the containers found above and the first alerted tab from the refresh; without an
    // alert the weapons open.
    onTabBtnClick(classState.firstAlertedTabName.empty() ? "weapon" : classState.firstAlertedTabName);
}

void Shop::update() {
    for (Layer* layer : classState.shelf.tabsArray) {
        if (layer == classState.shelf.currentLayer) {
            // The selected layer jumps into place and only fades in, ten updates from 0 to 1.
            layer->y = 0;
            layer->alpha = engine::system::stepTo(layer->alpha, 1, LAYER_FADE_STEP);
            layer->visible = true;
        } else if (layer->visible) {
            layer->y = engine::system::stepTo(layer->y, HIDDEN_LAYER_Y, LAYER_SLIDE_STEP);
            layer->alpha = engine::system::stepTo(layer->alpha, 0, LAYER_FADE_STEP);
            // The threshold absorbs the rounding left by steps of 0.1. Sliding out takes nine
            // updates (220 / 25) and fading ten, so a layer is out of place before it disappears.
            if (layer->alpha < 0.01) layer->visible = false;
        }
    }
    setVisible(goldCounter, true);
}

void Shop::describe(engine::system::ClassBuilder<Shop>& b) {
    using T = Shop;
    // The strings are the names under which these members are reached by reflection, so renaming a
    // C++ member must leave its string alone. closestPriceToBuy passes through to ShopCatalogue,
    // and instance has no setter.
    b.slot("goldCounter", &T::goldCounter)
        .method("itemClicked", &T::itemClicked)
        .staticField(
            "closestPriceToBuy", [] { return Value(ShopCatalogue::classState.closestPriceToBuy); },
            [](const Value& v) { ShopCatalogue::classState.closestPriceToBuy = v.toInt(); })
        .staticField("instance", [] { return Value(static_cast<engine::system::Reflected*>(classState.instance)); })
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
