#pragma once
// What the bot met on each level: time, hits, strokes, gold and what it bought.

#include <cstdint>
#include <string>
#include <vector>

namespace gameObjects::autoplay {

struct LevelRecord {
    int32_t level = 0;
    // From the level's start to the pinata's death, and to the next level's start (shopping included).
    long ticksToKill = 0;
    long ticks = 0;
    int32_t hits = 0;
    int32_t swipes = 0;
    int64_t goldEarned = 0;
    int64_t goldLostToFullContainer = 0;
    int32_t spasms = 0;
    int32_t beeStings = 0;
    bool killed = false;
    // Once in the level the gold reached the lowest price in the shop.
    bool shopAffordable = false;
    struct Purchase {
        std::string item;
        int32_t level = 0;
        int32_t price = 0;
    };
    std::vector<Purchase> purchases;
};

class AutoplayReport {
public:
    // Starts the record of a level; the one before ends here.
    void startLevel(int32_t level, long tick);
    // The level being played; null before the first.
    LevelRecord* current();
    const std::vector<LevelRecord>& levels() const { return levels_; }
    void setWon(bool won) { won_ = won; }
    // The run so far; the level being played lasts up to here.
    void setTotalTicks(long ticks);

    // {"ticksPerSecond", "won", "totalTicks", "levels": [{"level", "ticksToKill", "ticks", "hits", "swipes",
    // "goldEarned", "goldLostToFullContainer", "purchases": [{"item", "level", "price"}], "spasms",
    // "beeStings", "killed", "shopAffordable"}]}
    std::string toJson() const;

private:
    void endLevel(long tick);

    std::vector<LevelRecord> levels_;
    long levelStart_ = 0;
    long totalTicks_ = 0;
    bool won_ = false;
};

}  // namespace gameObjects::autoplay
