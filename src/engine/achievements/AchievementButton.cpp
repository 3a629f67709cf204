/*
 * Counts progress toward named goals and keeps it across runs. A button built inside the trophy
 * room reads its saved values and joins a class-wide registry. giveIt finds it there by name, adds
 * to its counter, and either earns it or marks it for the save timer. Earning is written at once,
 * while counters wait for the timer. Lookups need the room's buttons to exist, so the counting
 * calls go through ensureRecords first.
 */
#include "engine/achievements/AchievementButton.h"

#include <algorithm>
#include <limits>

#include "engine/MEngine.h"
#include "engine/MStage.h"
#include "engine/achievements/Notify.h"
#include "engine/achievements/TrophyRoom.h"
#include "engine/ads/HiscoreManager.h"
#include "engine/ads/ServiceIds.h"
#include "engine/system/Settings.h"

namespace engine::achievements {

using system::Settings;
using system::Value;

namespace {

constexpr const char* OUTSIDE_ERROR = "Achievements must be created inside trophyRoom scene only.";

// Counts add without wrapping around: a counter stops at the largest int.
int32_t addSaturated(int32_t a, int32_t b) {
    // The sum is formed in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 gives
    // 2147483648, which the clamp brings back to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

// ---- class-wide operations --------------------------------------------------

void AchievementButton::ensureRecords() {
    // The returned room is ignored: what counts is that its buttons run constructor(), which
    // registers them and sets the flag.
    if (!registryCreated_) TrophyRoom::instance();
}

AchievementButton* AchievementButton::find(std::string_view name) {
    auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second;
}

void AchievementButton::giveIt(std::string_view name, int32_t count) {
    ensureRecords();
    AchievementButton* a = find(name);
    // An earned record stops counting here, so it cannot be earned and announced twice.
    if (!a || a->gived) return;
    a->currentCounter = addSaturated(a->currentCounter, count);
    // With a goal of 10, a counter at 9 and a count of 1 earns; at 8 it becomes 9 and waits for
    // the next save.
    if (a->currentCounter >= a->countToGive) {
        a->earn();
    } else {
        a->modified = true;
        anyModified_ = true;
    }
}

void AchievementButton::resetCount(std::string_view name, int32_t count) {
    ensureRecords();
    if (AchievementButton* a = find(name)) a->currentCounter = count;
}

int32_t AchievementButton::currentCount(std::string_view name) {
    ensureRecords();
    const AchievementButton* a = find(name);
    return a ? a->currentCounter : 0;
}

bool AchievementButton::isGived(std::string_view name) {
    ensureRecords();
    const AchievementButton* a = find(name);
    return a ? a->gived : true;
}

void AchievementButton::reloadAll() {
    for (AchievementButton* a : records_) a->load();
}

void AchievementButton::saveAll() {
    // Static so that the string keeps its storage from one save to the next. The key must match
    // the one load() reads.
    static std::string key;
    for (AchievementButton* a : records_) {
        if (!a->modified) continue;
        key = "AC_";
        key += a->name;
        Settings::writePermanent(key, Value(a->currentCounter));
        a->modified = false;
    }
}

void AchievementButton::createRegistry() {
    // Set before anything else, so that the room's further buttons do not hook the import and
    // start a timer again.
    registryCreated_ = true;
    Settings::onPermanentImported = &AchievementButton::reloadAll;
    // Without a host there is no timer, and counters are written when saveAll() is called
    // directly.
    if (!MEngine::hasHost()) return;
    MEngine::host().startTimer(SAVE_INTERVAL_MS, true, [] {
        // Spares the walk over the records when no counter was marked since the last save.
        if (!anyModified_) return;
        saveAll();
        anyModified_ = false;
    });
}

// ---- one record ---------------------------------------------------------------

void AchievementButton::earn() {
    // The flags and the permanent entry come first because Notify::notify can throw on a malformed
    // clip; by then the achievement is already kept.
    needAnim = true;
    gived = true;
    Settings::writePermanent("A_" + name, Value(true));
    // The platform is told before the notification, whose stars and sound are decoration.
    const std::string id = androidAchievementID.empty() ? ads::ServiceIds::achievement(name) : androidAchievementID;
    if (!id.empty()) ads::HiscoreManager::unlockAchievement(id, name);
    // The room is looked up at the click, not captured now, so the action holds no pointer that
    // could outlive it.
    Notify::notify(pic, [] {
        if (TrophyRoom* room = TrophyRoom::instance()) MStage::showItSceneNow(room);
    });
}

void AchievementButton::load() {
    // A name never saved reads as not earned with a count of 0.
    gived = Settings::readPermanent("A_" + name, Value(false)).toBool();
    currentCounter = Settings::readPermanent("AC_" + name, Value(0)).toInt();
}

void AchievementButton::newPreConstruction() {
    MButton::newPreConstruction();
    countToGive = 0;
    androidAchievementID.clear();
    pic_noGived = 0;
    pic = 0;
    gived = false;
    currentCounter = 0;
    needAnim = false;
    modified = false;
}

void AchievementButton::constructor() {
    MButton::constructor();
    TrophyRoom* room = findParent<TrophyRoom>();
    if (!room) {
        MEngine::debugOut(OUTSIDE_ERROR);
        return;
    }
    // Reached by a button that has found its room, so one placed elsewhere never creates the
    // registry.
    if (!registryCreated_) createRegistry();
    clickCallback = [room] { room->showADesc(); };
    // Taken before the button's animation is switched to another picture; earn() later hands it to
    // the notification.
    pic = animation;
    load();
    needAnim = false;
    // One record per name: an earlier button of the same name leaves the shelf list here, and the
    // next line redirects its map entry to this one.
    if (AchievementButton* earlier = find(name)) std::erase(records_, earlier);
    registry_[name] = this;
    records_.push_back(this);
}

void AchievementButton::destructor() {
    // A button that was replaced by a later one of its name, or never registered, must not take
    // the current record out of the registry.
    if (find(name) == this) {
        registry_.erase(registry_.find(name));
        std::erase(records_, this);
    }
    MButton::destructor();
}

void AchievementButton::describe(system::ClassBuilder<AchievementButton>& b) {
    using T = AchievementButton;
    b.field("countToGive", &T::countToGive)
        .field("androidAchievementID", &T::androidAchievementID)
        .field("pic_noGived", &T::pic_noGived)
        .field("pic", &T::pic)
        .field("gived", &T::gived)
        .field("currentCounter", &T::currentCounter)
        .field("needAnim", &T::needAnim)
        // From data: one count toward the named achievement.
        .staticMethod("giveIt", [](const std::string* name) {
            // A missing name counts nothing.
            if (name) giveIt(*name);
            return Value();
        });
}

}  // namespace engine::achievements
