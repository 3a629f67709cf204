#pragma once
// Runs a call path on its first tick, on the mobile build.

#include <string>

#include "engine/MDisplayObject.h"
#include "engine/system/ClassBuilder.h"

namespace engine::triggers {

class TriggerIfMobile : public MDisplayObject {
public:
    // ---- data fields

    // Call paths run with the trigger as "this"; the system always runs as the mobile build, so only
    // onMobile ever runs.
    std::string onMobile;
    std::string onNotMobile;

    void newPreConstruction() override;
    void update() override;

    static void describe(system::ClassBuilder<TriggerIfMobile>& b);

private:
    bool fired_ = false;
};

}  // namespace engine::triggers
