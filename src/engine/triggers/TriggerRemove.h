#pragma once
// Runs a call path when the subtree it stands in is disposed.

#include <string>

#include "engine/MDisplayObject.h"
#include "engine/system/ClassBuilder.h"

namespace engine::triggers {

class TriggerRemove : public MDisplayObject {
public:
    // ---- data fields

    // Call path run with the trigger as "this" when it is destroyed.
    std::string onDestroy;

    void newPreConstruction() override;
    // Runs the path first thing in disposal; a trigger disposed with its parent is already detached.
    void destructor() override;

    static void describe(system::ClassBuilder<TriggerRemove>& b);
};

}  // namespace engine::triggers
