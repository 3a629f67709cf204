#pragma once
// Makes every value of the settings store that the game reads one it can use, value by value: a saved
// game is repaired, never wiped.

#include <string>

namespace gameObjects {

class SaveRepair {
public:
    // Skill and stat levels above this are taken for damage: no shop sells that many.
    static constexpr int MAX_SKILL = 1000000;

    // Replaces each impossible value by its default, with a debug line for each. When anything was
    // replaced, the store's file as it was is kept aside once and the repaired store is written at once.
    // Returns the number of values replaced.
    static int repair();

    // The highest N such that pinata_1 ... pinata_N all exist.
    static int lastPinata() { return lastOf("pinata_"); }
    // The highest N such that prefix + 1 ... prefix + N all exist.
    static int lastOf(const std::string& prefix);
    // Levels of a shop item: its object, then name2, name3, ... without gaps; 0 when the item is missing.
    static int levelsOf(const std::string& item);
};

}  // namespace gameObjects
