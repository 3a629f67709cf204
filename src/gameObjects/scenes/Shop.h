#pragma once
// The shop scene: item tabs, skill bars and the item panel. Almost all of its state is class-wide, so that
// the gameplay scene, the skill bars and the data's call paths reach it without holding the scene.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/MScene.h"
#include "engine/system/ClassBuilder.h"

namespace engine {
class MButton;
class MMovieClip;
class MTextField;
namespace achievements {
class MScrollLayer;
class MSelectionHighlighter;
}  // namespace achievements
}  // namespace engine

namespace gameObjects {
class GoldCounter;
class ShopItem;
}  // namespace gameObjects

namespace gameObjects::scenes {

class Shop : public engine::MScene {
public:
    using Layer = engine::achievements::MScrollLayer;

    static constexpr const char* ITEM_TABS[] = {"weapon", "bag", "glowe"};
    static constexpr const char* SKILLS_TAB = "skills";
    // The shop closes itself this long after its panel closed with nothing more affordable.
    static constexpr double SELF_CLOSE_MS = 1000;

    // ---- class-wide state: one value, so that a reset starts it afresh

    // The open item panel's parts; one assignment forgets them all.
    struct Panel {
        ShopItem* clickedItem = nullptr;
        ShopItem* itemUpgrade = nullptr;
        engine::MDisplayObjectContainer* modal = nullptr;
        engine::MMovieClip* currentPicContainer = nullptr;
        engine::MMovieClip* upgradedPicContainer = nullptr;
        engine::MTextField* priceText = nullptr;
        engine::MButton* buyBtn = nullptr;
    };

    // The tabs built by one scene object, and the parts of its screen that show them; one assignment forgets them.
    struct Shelf {
        // The scene object that built the tabs.
        Shop* owner = nullptr;
        engine::MDisplayObjectContainer* layersContainer = nullptr;
        engine::achievements::MSelectionHighlighter* shopBtnHighlight = nullptr;
        engine::achievements::MSelectionHighlighter* itemHighlight = nullptr;
        Layer* skillsTab = nullptr;
        std::map<std::string, Layer*> tabs;
        // The tab layers in the order weapon, bag, glowe, skills.
        std::vector<Layer*> tabsArray;
        Layer* currentLayer = nullptr;
        // What selecting a tab scrolls to: an item button or a skill bar.
        std::map<std::string, engine::MDisplayObject*> latestTabsAlertedButtons;
    };

    struct State {
        Shop* instance = nullptr;
        // The tabs and their shelves, or all empty.
        Shelf shelf;
        // True once the tab has scrolled to its target in this run.
        std::map<std::string, bool> instantScrollForTabs;
        // Empty when no tab shows an alert.
        std::string firstAlertedTabName;
        bool somethingBuyed = false;
        // The open item panel, or all null.
        Panel panel;
        std::string clickedItemName;
        // The pending self-closing timer; 0 when none.
        int pendingClose = 0;
        // Where the open panel's description fields stand before any description moved them.
        std::vector<double> currentTextPlaces;
        std::vector<double> upgradedTextPlaces;
        // The scene object whose constructor is building the tabs.
        Shop* building = nullptr;
    };
    static State classState;

    // ---- scene fields

    GoldCounter* goldCounter = nullptr;

    // ---- class-wide operations

    // Builds a shop scene object once without showing it, so that the item lists and closestPriceToBuy exist.
    static void init();
    // The object for the item's owned level, or its next level; null when that level does not exist, or when
    // onlyIfBuyed and the item is not owned.
    static ShopItem* loadItem(const std::string& name, bool nextLevel = false, bool onlyIfBuyed = false);
    // Builds (or rebuilds) an item tab's layer with one button per item.
    static void enumTab(const std::string& tab);
    // Without a name, the tab of the button being clicked.
    static void onTabBtnClick(const std::string& name = "");
    static void buyClicked();
    static void equip();
    static void hideModal();
    static void buyProcess();
    static void renewItemsIcons();
    // Shows the in-hand badge on each item tab's equipped item only.
    static void markItemsInHand();
    static void spawnCoins();
    static void splash();
    // Once a purchase's animation is over, the double panel shows the level now owned beside the one after it.
    static void showBoughtLevel();
    static void cancelPendingClose();

    // ---- scene operations and hooks

    // Opens the panel for the item button being clicked.
    void itemClicked();

    void newPreConstruction() override;
    void constructor() override;
    void destructor() override;
    void onShow() override;
    void update() override;

    static void describe(engine::system::ClassBuilder<Shop>& b);

private:
    static engine::MDisplayObject* alertIcon(const std::string& tab);
    // The shelf button of one item at `cursor`, which it moves past the item; null without the item.
    static engine::MButton* itemButton(const std::string& name, double& cursor);
    // Shows what the gold does for one item's button and keeps the closest price; true when it is buyable.
    static bool renewItemIcon(engine::MButton* button, int32_t gold);
    static void forgetModal();
    // The clicked item's owned level and next level; a premium item offers no next level once owned.
    static void loadLevels(ShopItem*& owned, ShopItem*& next);
    // Puts the items into the open panel's picture containers and sets its title, price and buttons.
    static void fillPanel(ShopItem* owned);

    // The layers this scene object created: the item tabs and the skills tab.
    std::vector<Layer*> ownLayers_;
};

inline Shop::State Shop::classState;

}  // namespace gameObjects::scenes
