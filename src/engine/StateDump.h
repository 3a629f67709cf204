#pragma once
// The state a headless run reports: scene stack, display trees, engine counters, stores.

#include <string>

namespace engine {

class StateDump {
public:
    static std::string toJson();
};

}  // namespace engine
