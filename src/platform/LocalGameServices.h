#pragma once
// The desktop's stand-in for game services (--local-services FILE): it signs in at once and writes every
// call into a JSON file, so that a run can be checked afterwards. It has no leaderboard screen of its own.
//
// The file: {"player": name, "calls": [{"call": "signIn"}, {"call": "submitScore", "leaderboard": id,
// "score": n}, {"call": "showLeaderboard", "leaderboard": id}, {"call": "unlockAchievement",
// "achievement": id}, ...], "unlocked": [ids, sorted], "bestScores": {leaderboard id: n}}. A file that exists
// is continued; "player" names the signed-in player ("Player" when absent).

#include <nlohmann/json.hpp>
#include <string>

#include "platform/Platform.h"

namespace platform {

class LocalGameServices : public GameServices {
public:
    // Throws std::invalid_argument when the file exists but is not such a record.
    LocalGameServices(std::string path, Host& host);

    bool isSupported() const override { return true; }
    void setUp(Events events) override { events_ = std::move(events); }
    void signIn() override;
    bool isSignedIn() const override { return signedIn_; }
    std::string playerName() const override;
    void submitScore(const std::string& leaderboardId, int32_t score) override;
    bool showLeaderboard(const std::string& leaderboardId) override;
    void unlockAchievement(const std::string& achievementId) override;

private:
    void record(nlohmann::json call);
    // Runs the event between display frames, as a real service answers.
    void post(const std::function<void()>& event);

    std::string path_;
    Host& host_;
    Events events_;
    bool signedIn_ = false;
    nlohmann::json state_;
};

}  // namespace platform
