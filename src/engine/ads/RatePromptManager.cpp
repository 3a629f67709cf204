/*
 * Counts events towards the platform's rating prompt and creates that prompt on the first call
 * that finds it supported. Texts and thresholds are handed over once, at creation, so later
 * arguments have no effect. Exceptions end in the debug output.
 */
#include "engine/ads/RatePromptManager.h"

#include <exception>

#include "engine/MEngine.h"
#include "engine/ads/ServiceIds.h"
#include "engine/system/MLocale.h"

namespace engine::ads {

using system::MLocale;

namespace {

constexpr const char* UNSUPPORTED = "rating prompt: not supported on this device";

}  // namespace

void RatePromptManager::incrementEvent(int32_t minLaunchesTilPrompt, int32_t minEventsTilPrompt,
                                       int32_t minDaysTilPrompt, int32_t coolDownDays) {
    if (!MEngine::hasHost()) return;
    try {
        platform::RatePrompt& prompt = MEngine::host().ratePrompt();
        if (!created_) {
            if (!prompt.isSupported()) {
                MEngine::debugOut(UNSUPPORTED);
            } else {
                prompt.create({ServiceIds::store(), MLocale::g("RATEAPP_T"), MLocale::g("RATEAPP"),
                               MLocale::g("RATEN"), MLocale::g("RATEL"), MLocale::g("RATENR"), minLaunchesTilPrompt,
                               minEventsTilPrompt, minDaysTilPrompt, coolDownDays});
                // Set only after create has returned, so a create that throws is tried again on
                // the next call.
                created_ = true;
            }
        }
        // Asked on each call, because the block above may have ended without a prompt to count
        // for.
        if (!prompt.isSupported()) {
            MEngine::debugOut(UNSUPPORTED);
            return;
        }
        prompt.incrementEvent();
    } catch (const std::exception& e) {
        MEngine::debugOut(std::string("rating prompt: ") + e.what());
    }
}

}  // namespace engine::ads
