#pragma once
// The shop's state for the headless state dump: the tab shown, the listed items with their levels and next
// prices, the skills and the open item panel.

#include <nlohmann/json.hpp>

namespace gameObjects {

class ShopStateDump {
public:
    static nlohmann::json toJson();
};

}  // namespace gameObjects
