/*
 * Keeps one JSON document in memory and rewrites the whole file at each recorded call. The
 * constructor loads or starts the document and makes sure its three containers exist with the
 * right kind, so the other methods index them without checks. A method that changes best scores or
 * unlocks does so before it calls record(), because the write in record() takes both to disk
 * together. Events go back through a host timer, not from inside the call.
 */
#include "platform/LocalGameServices.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/FileIo.h"

namespace platform {

using nlohmann::json;

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
    throw std::invalid_argument("local services file " + path + ": " + what);
}

}  // namespace

LocalGameServices::LocalGameServices(std::string path, Host& host) : path_(std::move(path)), host_(host) {
    state_ = json::object();
    std::string text;
    if (std::filesystem::exists(path_)) {
        if (!readWholeFile(path_, text)) refuse(path_, "cannot be read");
        // With exceptions off, bad JSON parses to a discarded value, which is no object, so the
        // next check refuses it too.
        state_ = json::parse(text, nullptr, false);
        if (!state_.is_object()) refuse(path_, "is not a JSON object");
        if (state_.contains("player") && !state_["player"].is_string()) refuse(path_, "\"player\" is not a text");
        if (state_.contains("calls") && !state_["calls"].is_array()) refuse(path_, "\"calls\" is not a list");
        if (state_.contains("unlocked") && !state_["unlocked"].is_array()) refuse(path_, "\"unlocked\" is not a list");
        if (state_.contains("bestScores") && !state_["bestScores"].is_object())
            refuse(path_, "\"bestScores\" is not an object");
    }
    if (!state_.contains("calls")) state_["calls"] = json::array();
    if (!state_.contains("unlocked")) state_["unlocked"] = json::array();
    if (!state_.contains("bestScores")) state_["bestScores"] = json::object();
}

void LocalGameServices::signIn() {
    record({{"call", "signIn"}});
    // Set before the event is posted, so a listener that asks isSignedIn() gets true.
    signedIn_ = true;
    post(events_.signedIn);
}

std::string LocalGameServices::playerName() const { return state_.value("player", std::string("Player")); }

void LocalGameServices::submitScore(const std::string& leaderboardId, int32_t score) {
    json& best = state_["bestScores"];
    // Compares as double, so a fractional best in the file is not cut to an integer. With 900
    // stored, 850 changes nothing and 1000 replaces it; an entry that is no number is replaced.
    if (!best.contains(leaderboardId) || !best[leaderboardId].is_number() || best[leaderboardId].get<double>() < score)
        best[leaderboardId] = score;
    record({{"call", "submitScore"}, {"leaderboard", leaderboardId}, {"score", score}});
    post(events_.scoreSubmitted);
}

bool LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
    record({{"call", "showLeaderboard"}, {"leaderboard", leaderboardId}});
    return false;
}

void LocalGameServices::unlockAchievement(const std::string& achievementId) {
    json& unlocked = state_["unlocked"];
    // A repeated unlock leaves the list alone but is still recorded as a call.
    if (std::find(unlocked.begin(), unlocked.end(), achievementId) == unlocked.end()) {
        unlocked.push_back(achievementId);
        std::sort(unlocked.begin(), unlocked.end());
    }
    record({{"call", "unlockAchievement"}, {"achievement", achievementId}});
}

void LocalGameServices::record(json call) {
    state_["calls"].push_back(std::move(call));
    // A failed write is only reported: the call stays in state_, so the next write that succeeds
    // includes it.
    if (!writeFileAtomically(path_, state_.dump(2) + "\n"))
        host_.debugOut("local services: cannot write " + path_);
}

void LocalGameServices::post(const std::function<void()>& event) {
    // An empty std::function would throw when called, so an event without a handler starts no
    // timer.
    if (event) host_.startTimer(0, false, event);
}

}  // namespace platform
