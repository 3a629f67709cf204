/*
 * Builds one JSON object from the class-wide state of the shop scene, the catalogue and the skill
 * bars. Skill levels come from the settings and so appear without any living bar, while their next
 * prices need one. Those prices are as fresh as the last SkillBar::refreshAllAndGetSkillToAlert.
 */
#include "gameObjects/ShopStateDump.h"

#include <string>

#include "engine/MStage.h"
#include "engine/achievements/MScrollLayer.h"
#include "engine/system/Settings.h"
#include "gameObjects/Economy.h"
#include "gameObjects/ShopCatalogue.h"
#include "gameObjects/ShopItem.h"
#include "gameObjects/SkillBar.h"
#include "gameObjects/scenes/Shop.h"

namespace gameObjects {

using nlohmann::json;
using scenes::Shop;

namespace {

// A price the shop cannot ask is written as null.
json price(int32_t p) { return p == Economy::NO_PRICE ? json(nullptr) : json(p); }

}  // namespace

json ShopStateDump::toJson() {
    json j;
    j["shown"] = dynamic_cast<Shop*>(engine::MStage::currentScene) != nullptr;
    // Without a current layer the tab is null. The skills tab is recognised by its pointer and
    // written under a fixed name, the others under their layer's name.
    if (!Shop::classState.shelf.currentLayer)
        j["currentTab"] = nullptr;
    else
        j["currentTab"] = Shop::classState.shelf.currentLayer == Shop::classState.shelf.skillsTab
                              ? std::string(Shop::SKILLS_TAB)
                              : Shop::classState.shelf.currentLayer->name;
    j["closestPriceToBuy"] = price(ShopCatalogue::classState.closestPriceToBuy);

    json tabs = json::object();
    for (const auto& [tab, names] : ShopCatalogue::classState.itemsListsCache) {
        json items = json::array();
        for (const std::string& name : names)
            items.push_back({{"name", name},
                             {"level", ShopCatalogue::getVeaponLevelIHave(name)},
                             {"nextPrice", price(ShopCatalogue::getItemPriceToBuyNext(name))}});
        tabs[tab] = items;
    }
    j["items"] = tabs;

    json skills = json::object();
    // The default of 1 matches SkillBar::level().
    for (const char* name : {"power", "accuracy", "candiesPrice"})
        skills[name] = {{"level", engine::system::Settings::read(name, engine::system::Value(1)).toInt()}};
    // The contains check keeps bars of other names from adding entries. A listed skill without a
    // bar has no "nextPrice" key.
    for (const SkillBar* bar : SkillBar::classState.allSkills)
        if (skills.contains(bar->name)) skills[bar->name]["nextPrice"] = price(bar->closestUnbuyedPrice);
    j["skills"] = skills;

    // The panel counts as open only while its own dialog is the one on the stage.
    if (Shop::classState.panel.modal && engine::MStage::modalDialog == Shop::classState.panel.modal)
        j["panel"] = {{"item", Shop::classState.clickedItemName},
                      {"next", Shop::classState.panel.itemUpgrade ? json(Shop::classState.panel.itemUpgrade->name)
                                                                  : json(nullptr)}};
    else
        j["panel"] = nullptr;
    return j;
}

}  // namespace gameObjects
