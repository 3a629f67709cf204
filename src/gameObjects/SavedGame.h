#pragma once
// The running state in the settings store: read at a continue, written at a level's start, a purchase and a
// pause, and the items the player holds.

#include <cstdint>
#include <string>

namespace gameObjects {

class SavedGame {
public:
    // Repairs what cannot be used, then reads the level, the gold and the skills.
    static void load();
    // Writes the piñata's health, the container's place, the level, the gold and the skills. A piñata beaten in
    // the pause before the next one is saved as won, so a restart does not bring it back whole.
    static void save();
    // A saved level that the library has.
    static bool continuePossible();
    // The item of a tab ("weapon", "bag", "glowe") the player holds; empty when nothing is saved.
    static std::string getCurrentItem(const std::string& type);
    static void setCurrentItem(const std::string& type, const std::string& name);
    // The library name of a level's piñata.
    static std::string levelName(int32_t level);
};

}  // namespace gameObjects
