#include "gameObjects/scenes/Shop.h"

#include "engine/system/Settings.h"

namespace gameObjects::scenes {

using engine::system::Settings;
using engine::system::Value;

namespace {

std::string levelKey(const std::string& name) { return name + "_lvl"; }

}  // namespace

int32_t Shop::getVeaponLevelIHave(const std::string& name) { return Settings::read(levelKey(name), Value(0)).toInt(); }

void Shop::setVeaponLevelIHave(const std::string& name, int32_t level) { Settings::write(levelKey(name), Value(level)); }

void Shop::describe(engine::system::ClassBuilder<Shop>& b) {
    b.staticField("closestPriceToBuy", [] { return Value(closestPriceToBuy); },
                  [](const Value& v) { closestPriceToBuy = v.toInt(); })
        .staticMethod("getVeaponLevelIHave",
                      [](const std::string* name) { return Value(getVeaponLevelIHave(name ? *name : std::string())); });
}

}  // namespace gameObjects::scenes
