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
    if (!Shop::state.shelf.currentLayer)
        j["currentTab"] = nullptr;
    else
        j["currentTab"] = Shop::state.shelf.currentLayer == Shop::state.shelf.skillsTab
                              ? std::string(Shop::SKILLS_TAB)
                              : Shop::state.shelf.currentLayer->name;
    j["closestPriceToBuy"] = price(ShopCatalogue::state.closestPriceToBuy);

    json tabs = json::object();
    for (const auto& [tab, names] : ShopCatalogue::state.itemsListsCache) {
        json items = json::array();
        for (const std::string& name : names)
            items.push_back({{"name", name},
                             {"level", ShopCatalogue::getVeaponLevelIHave(name)},
                             {"nextPrice", price(ShopCatalogue::getItemPriceToBuyNext(name))}});
        tabs[tab] = items;
    }
    j["items"] = tabs;

    json skills = json::object();
    for (const char* name : {"power", "accuracy", "candiesPrice"})
        skills[name] = {{"level", engine::system::Settings::read(name, engine::system::Value(1)).toInt()}};
    for (const SkillBar* bar : SkillBar::state.allSkills)
        if (skills.contains(bar->name)) skills[bar->name]["nextPrice"] = price(bar->closestUnbuyedPrice);
    j["skills"] = skills;

    if (Shop::state.panel.modal && engine::MStage::modalDialog == Shop::state.panel.modal)
        j["panel"] = {
            {"item", Shop::state.clickedItemName},
            {"next", Shop::state.panel.itemUpgrade ? json(Shop::state.panel.itemUpgrade->name) : json(nullptr)}};
    else
        j["panel"] = nullptr;
    return j;
}

}  // namespace gameObjects
