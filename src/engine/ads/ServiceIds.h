#pragma once
// Identifiers of the game-services account and of the app store, set when the game is built
// (cmake -DPP_LEADERBOARD_ID=... and the others in cmake/ServiceIds.cmake).

#include <string>
#include <string_view>

namespace engine::ads {

class ServiceIds {
public:
    ServiceIds() = delete;

    // The leaderboard of the platform in use.
    static std::string leaderboard();
    // The same leaderboard on the second platform, which this build never talks to.
    static std::string secondLeaderboard();
    // The app's identifier in its store, for the rating prompt.
    static std::string store();
    // The achievement's identifier in the game services; empty when the build gives none.
    static std::string achievement(std::string_view name);
};

}  // namespace engine::ads
