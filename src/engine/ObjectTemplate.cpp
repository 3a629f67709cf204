/*
 * Field lookup is a linear scan in which the first of two equal names wins; a null class matches
 * nothing.
 */
#include "engine/ObjectTemplate.h"

#include "engine/system/ClassInfo.h"

namespace engine {

system::Value ObjectTemplate::field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return system::Value();
}

bool ObjectTemplate::isA(const system::ClassInfo* kind) const { return cls && kind && cls->isA(*kind); }

}  // namespace engine
