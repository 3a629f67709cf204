/*
 * Keeps one record per level and turns the run into JSON. Starting a level closes the record
 * before it, and the newest record is filled through current() while its level runs. The start of
 * a level and the run's total both measure from levelStart_, so their ticks must come from one
 * counter.
 */
#include "gameObjects/autoplay/AutoplayReport.h"

#include <nlohmann/json.hpp>

namespace gameObjects::autoplay {

namespace {
constexpr int TICKS_PER_SECOND = 60;
}

void AutoplayReport::startLevel(int32_t level, long tick) {
    // Has to run before levelStart_ moves, or the old level would be measured from the new start.
    endLevel(tick);
    LevelRecord record;
    record.level = level;
    levels_.push_back(record);
    levelStart_ = tick;
}

// Does nothing before the first level. A repeated call overwrites: a start at 100 gives 300 at
// tick 400, then 350 at 450.
void AutoplayReport::endLevel(long tick) {
    if (LevelRecord* last = current()) last->ticks = tick - levelStart_;
}

void AutoplayReport::setTotalTicks(long ticks) {
    totalTicks_ = ticks;
    endLevel(ticks);
}

// Points into the vector, so the next startLevel may invalidate it.
LevelRecord* AutoplayReport::current() { return levels_.empty() ? nullptr : &levels_.back(); }

std::string AutoplayReport::toJson() const {
    using nlohmann::json;
    json levels = json::array();
    for (const LevelRecord& r : levels_) {
        json purchases = json::array();
        for (const LevelRecord::Purchase& p : r.purchases)
            purchases.push_back({{"item", p.item}, {"level", p.level}, {"price", p.price}});
        levels.push_back({{"level", r.level},
                          {"ticksToKill", r.ticksToKill},
                          {"ticks", r.ticks},
                          {"hits", r.hits},
                          {"swipes", r.swipes},
                          {"goldEarned", r.goldEarned},
                          {"goldLostToFullContainer", r.goldLostToFullContainer},
                          {"purchases", purchases},
                          {"spasms", r.spasms},
                          {"beeStings", r.beeStings},
                          {"killed", r.killed},
                          {"shopAffordable", r.shopAffordable}});
    }
    json j = {{"ticksPerSecond", TICKS_PER_SECOND}, {"won", won_}, {"totalTicks", totalTicks_}, {"levels", levels}};
    return j.dump(2) + "\n";
}

}  // namespace gameObjects::autoplay
