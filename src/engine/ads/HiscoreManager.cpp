/*
 * Passes scores, leaderboards and achievements to the host's game services, and sends records to a
 * web service. A score or display wished for before sign-in is kept in class-wide state while
 * signIn() runs, and onSignedIn() then carries it out. An accepted score returns through
 * onScoreSubmitted(), which may bring up the leaderboard. The web path is separate: it keeps one
 * callback and hands it the parsed answer, or none when nothing could be sent.
 */
#include "engine/ads/HiscoreManager.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/MEngine.h"
#include "engine/achievements/RecordsRoom.h"
#include "engine/achievements/SubmitDialogue.h"
#include "engine/ads/ServiceIds.h"
#include "engine/system/Settings.h"
#include "engine/system/Value.h"

namespace engine::ads {

namespace {

platform::GameServices& services() { return MEngine::host().gameServices(); }

// Failures of the game services reach the debug output only.
template <class Step>
void guarded(const char* what, Step step) {
    // Only exceptions derived from std::exception stop here; anything else passes on to the
    // caller.
    try {
        step();
    } catch (const std::exception& e) {
        MEngine::debugOut(std::string("game services: ") + what + " failed: " + e.what());
    }
}

}  // namespace

// ---- game services ------------------------------------------------------------

bool HiscoreManager::setUp() {
    if (!inited_) {
        // Set before the services are asked, so the question is put once: a missing host at this
        // moment means unsupported until resetState().
        inited_ = true;
        supported_ = MEngine::hasHost() && services().isSupported();
        if (supported_)
            services().setUp({[] { onSignedIn(); }, [] { onScoreSubmitted(); }});
    }
    return supported_;
}

void HiscoreManager::signIn() {
    if (!setUp()) return;
    guarded("sign-in", [] { services().signIn(); });
}

// The order matters: services() needs a host, and supported_ is true only if setUp() found one.
bool HiscoreManager::checkSignedIn() { return inited_ && supported_ && services().isSignedIn(); }

void HiscoreManager::submitScores(const std::string& leaderboardID, int32_t score, const std::string& secondID) {
    leaderboardID_ = leaderboardID;
    secondID_ = secondID;
    if (!checkSignedIn()) {
        // The wish is noted before signIn(), since the sign-in may be answered during the call.
        // There is one slot: scores of 300 and then 500 before sign-in send only 500.
        submitWaiting_ = true;
        waitingScore_ = score;
        signIn();
        return;
    }
    waitingScore_ = score;
    submitNow();
}

void HiscoreManager::showLeaderboard(const std::string& ID, const std::string& secondID) {
    // Checked before anything is stored, so a refused call leaves the ID of a waiting request
    // alone.
    if (ID.empty()) throw std::runtime_error(NO_LEADERBOARD_ERROR);
    leaderboardID_ = ID;
    secondID_ = secondID;
    if (!checkSignedIn()) {
        showWaiting_ = true;
        signIn();
        return;
    }
    showNow();
}

void HiscoreManager::unlockAchievement(const std::string& ID, const std::string& name) {
    // Unlike the score and leaderboard calls, this one does not start the setup itself.
    if (!inited_ || !supported_) {
        MEngine::debugOut("game services not available: achievement " + name + " not unlocked there");
        return;
    }
    guarded("unlock", [&ID] { services().unlockAchievement(ID); });
}

void HiscoreManager::submitNow() {
    guarded("score submission", [] { services().submitScore(leaderboardID_, waitingScore_); });
}

void HiscoreManager::showNow() {
    // Starts as true so that a call that throws does not open the records scene; only a plain
    // false from the service does.
    bool shown = true;
    guarded("leaderboard", [&shown] { shown = services().showLeaderboard(leaderboardID_); });
    if (!shown) achievements::RecordsRoom::show();
}

void HiscoreManager::onSignedIn() {
    achievements::SubmitDialogue::setPlayerName(services().playerName());
    // Both wishes are kept: a waiting score is never dropped for a waiting display, which the accepted
    // score then brings up itself.
    const bool submit = std::exchange(submitWaiting_, false);
    // Both flags are cleared before either action, so a later sign-in does not repeat them.
    const bool show = std::exchange(showWaiting_, false);
    if (submit) submitNow();
    // With both wishes waiting and showAfterSubmit on, showing here as well would bring the
    // leaderboard up twice; with it off, nothing else would show it, so it is shown here.
    if (show && !(submit && showAfterSubmit)) showNow();
}

void HiscoreManager::onScoreSubmitted() {
    if (showAfterSubmit) showNow();
}

// ---- web records ----------------------------------------------------------------

void HiscoreManager::_submitWebScore(const std::string& name, const std::string& score, WebCallback callback) {
    webCallback_ = std::move(callback);
    // Stays false for an empty endpoint, a refused request or an exception, so all three end in
    // the single empty answer below.
    bool sent = false;
    try {
        platform::WebClient& web = MEngine::host().web();
        std::string endpoint = web.recordsEndpoint();
        while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
        // An endpoint made up only of slashes is empty by now and counts as not set.
        if (!endpoint.empty()) {
            const std::string url =
                endpoint + WebRecords::PATH + WebRecords::encodeRequest(name, score, system::Settings::gameID);
            sent = web.get(url, [](const std::string& answer) {
                // A copy: the callback may send the next request, which replaces it.
                WebCallback callback = webCallback_;
                if (!callback) return;
                // Covers the callback as well as the parsing, so an exception thrown by either is
                // logged and does not reach the web client.
                try {
                    callback(WebRecords::parseAnswer(answer));
                } catch (const std::exception& e) {
                    MEngine::debugOut(std::string("records answer: ") + e.what());
                }
            });
        }
    } catch (const std::exception& e) {
        MEngine::debugOut(std::string("records request: ") + e.what());
    }
    if (!sent)
        if (WebCallback none = webCallback_) none(std::nullopt);
}

void HiscoreManager::describe(system::ClassBuilder<HiscoreManager>& b) {
    // The registered forms take no IDs; the lambdas fill them in from ServiceIds at each call.
    b.staticMethod("showLeaderboard",
                   [] { showLeaderboard(ServiceIds::leaderboard(), ServiceIds::secondLeaderboard()); })
        .staticMethod("submitScores", [](int32_t score) {
            submitScores(ServiceIds::leaderboard(), score, ServiceIds::secondLeaderboard());
        });
}

}  // namespace engine::ads
