/*
 * Turns a usage event into one line of debug output.
 */
#include "engine/ads/GoogleAnality.h"

#include <cmath>

#include "engine/MEngine.h"
#include "engine/system/Value.h"

namespace engine::ads {

void GoogleAnality::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                               double value) {
    std::string line = "analytics event dropped: " + category + " / " + action + " / " + label;
    // NaN, the default, means that no value was given; 0 is still written.
    if (!std::isnan(value)) line += " / " + system::Value::numberToText(value);
    MEngine::debugOut(line);
}

}  // namespace engine::ads
