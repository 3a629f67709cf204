#pragma once
// Between the game and two outside services: the platform's game services (sign-in, leaderboards,
// achievements) and the web records table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/WebRecords.h"
#include "engine/system/ClassBuilder.h"
#include "engine/system/Reflected.h"

namespace engine::ads {

class HiscoreManager : public system::Reflected {
public:
    using WebCallback = std::function<void(std::optional<std::vector<RecordsTable>>)>;

    static constexpr const char* NO_LEADERBOARD_ERROR = "not setup android leaderboard id";

    HiscoreManager() = delete;

    // Show the leaderboard once a score has been accepted.
    // ---- class-wide state: one value, put back to its defaults by resetState(); the static names refer into it
    struct State {
        bool showAfterSubmit = true;
        bool inited_ = false;
        bool supported_ = false;
        std::string leaderboardID_;
        std::string secondID_;
        bool submitWaiting_ = false;
        int32_t waitingScore_ = 0;
        bool showWaiting_ = false;
        WebCallback webCallback_;
    };
    static State classState;
    static void resetState() { classState = State{}; }

    static inline bool& showAfterSubmit = classState.showAfterSubmit;

    // Posts the score, signing in first when needed.
    static void submitScores(const std::string& leaderboardID, int32_t score, const std::string& secondID = "");
    // Shows the leaderboard screen, signing in first when needed; throws std::runtime_error for an empty ID.
    // A platform without a screen of its own gets the game's records scene.
    static void showLeaderboard(const std::string& ID = "", const std::string& secondID = "");
    // Passed on signed in or not; dropped while the services are not available.
    static void unlockAchievement(const std::string& ID, const std::string& name);
    static bool checkSignedIn();
    // Sends the web records request; the callback gets the parsed answer, or none for an "error" answer and
    // at once when the request cannot be sent. A later request's callback replaces an earlier one's.
    static void _submitWebScore(const std::string& name, const std::string& score, WebCallback callback);

    static void describe(system::ClassBuilder<HiscoreManager>& b);

private:
    // Sets the services up once, on the first sign-in attempt; false when the device has none.
    static bool setUp();
    static void signIn();
    static void onSignedIn();
    static void onScoreSubmitted();
    static void showNow();
    static void submitNow();

    static inline bool& inited_ = classState.inited_;
    static inline bool& supported_ = classState.supported_;
    static inline std::string &leaderboardID_ = classState.leaderboardID_, &secondID_ = classState.secondID_;
    static inline bool& submitWaiting_ = classState.submitWaiting_;
    static inline int32_t& waitingScore_ = classState.waitingScore_;
    static inline bool& showWaiting_ = classState.showWaiting_;
    static inline WebCallback& webCallback_ = classState.webCallback_;
};

inline HiscoreManager::State HiscoreManager::classState;

}  // namespace engine::ads
