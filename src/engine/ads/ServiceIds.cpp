/*
 * Gives out identifiers fixed at build time; achievements are looked up by name in one packed
 * list.
 */
#include "engine/ads/ServiceIds.h"

namespace engine::ads {

std::string ServiceIds::leaderboard() { return PP_LEADERBOARD_ID; }

std::string ServiceIds::secondLeaderboard() { return PP_SECOND_LEADERBOARD_ID; }

std::string ServiceIds::store() { return PP_STORE_ID; }

std::string ServiceIds::achievement(std::string_view name) {
    // "NAME=id,NAME=id,..."
    const std::string_view list = PP_ACHIEVEMENT_IDS;
    size_t start = 0;
    // For "A=1,B=2" and the name B, the first pass reads "A=1", the second starts at 4 and returns
    // "2".
    while (start < list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view pair = list.substr(start, end - start);
        const size_t eq = pair.find('=');
        // An entry without "=" is passed over.
        if (eq != std::string_view::npos && pair.substr(0, eq) == name) return std::string(pair.substr(eq + 1));
        start = end + 1;
    }
    return {};
}

}  // namespace engine::ads
