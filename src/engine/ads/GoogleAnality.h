#pragma once
// Usage events. No analytics back end is attached to this game: an event is accepted and dropped.

#include <limits>
#include <string>

namespace engine::ads {

class GoogleAnality {
public:
    GoogleAnality() = delete;

    // Writes the event to the debug output.
    static void trackEvent(const std::string& category, const std::string& action, const std::string& label,
                           double value = std::numeric_limits<double>::quiet_NaN());
};

}  // namespace engine::ads
