#pragma once
// The animation table: the frames of every animation ID, built from the texture registry.

#include <string>
#include <vector>

namespace engine::system {

class MT {
public:
    // Name prefixes of the picture groups, as the texture registry lists them; empty until a registry sets it.
    static inline std::vector<std::string> prefixes;
};

}  // namespace engine::system
