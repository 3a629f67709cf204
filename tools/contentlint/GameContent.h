#pragma once
// What the game's content must hold to be played and sold, checked on the libraries as loaded: shop items
// with their texts, pictures, prices and levels, pinatas that can be hit and not cut away whole, weapons
// that can hit, and trophies that something gives.

#include <string>
#include <unordered_map>
#include <vector>

#include "contentlint/ContentLint.h"

namespace contentlint {

class GameContent {
public:
    // texts: the default text block, or null when the text table is unusable. Without sources, nothing tells
    // what the code gives, so the trophies are left out.
    static std::vector<Finding> check(const std::unordered_map<std::string, std::string>* texts,
                                      const std::vector<SourceText>& sources);
};

}  // namespace contentlint
