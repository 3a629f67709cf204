#pragma once
// A placeholder in a library tree that the library replaces with another library object when it builds the tree.

#include <string>

#include "engine/MDisplayObject.h"
#include "engine/system/ClassBuilder.h"

namespace engine {

class MReference : public MDisplayObject {
public:
    // ---- data fields

    // Library name of the object put in this node's place.
    std::string libReference;
    // The referenced object's children replace it in the tree.
    bool noContainer = false;

    void newPreConstruction() override;

    static void describe(system::ClassBuilder<MReference>& b);
};

}  // namespace engine
