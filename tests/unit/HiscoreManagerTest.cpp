/*
 * Drives the static HiscoreManager against the fixture's fake host, which records web requests,
 * game-service calls and debug lines and lets a test decide when an answer or a sign-in arrives.
 * Two paths are covered: web scores, whose callback gets parsed tables or nothing, and platform
 * game services, where a call may have to wait for the sign-in. The order of events is the point
 * of most tests, so they check the recorded state before and after each simulated answer.
 */
#include "engine/ads/HiscoreManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/achievements/AchievementButton.h"
#include "engine/achievements/SubmitDialogue.h"

using namespace engine;
using engine::ads::HiscoreManager;
using engine::ads::RecordsTable;
using engine::ads::WebRecords;

namespace {

// Separates the fields of a web answer, as in "1", "Ann", "300".
const std::string RS = "\x1e";

class HiscoreManagerTest : public testing_support::ServicesFixture {
protected:
    using Answer = std::optional<std::vector<RecordsTable>>;
    // Holds one entry for each callback that ran. Its size tells whether an answer has come, and
    // an empty optional in it means that no records were given.
    std::vector<Answer> answers;
    // The returned callback captures the fixture by pointer, so it must not run after the test has
    // ended.
    HiscoreManager::WebCallback collect() {
        return [this](Answer a) { answers.push_back(std::move(a)); };
    }
    // Brings the manager to the signed-in state. Support has to be switched on first, as
    // showLeaderboard does nothing without it. The list of shown boards is emptied at the end so
    // that a test counts just its own displays.
    void signedInServices() {
        host.services.supported = true;
        HiscoreManager::showLeaderboard("board");
        host.services.completeSignIn();
        host.services.shown.clear();
    }
};

TEST_F(HiscoreManagerTest, TheWebRequestGoesToTheEndpointsHiscoresPathAndItsAnswerIsParsed) {
    // The endpoint ends in a slash here, and the expected address has just one slash before
    // "hiscores".
    host.webClient.endpoint = "http://records.test:8080/";
    HiscoreManager::_submitWebScore("Bob", "120", collect());
    ASSERT_EQ(host.webClient.requests.size(), 1u);
    EXPECT_EQ(host.webClient.requests[0].url,
              "http://records.test:8080/hiscores/?r=" + WebRecords::encodeRequest("Bob", "120", "tk-1"));
    EXPECT_TRUE(answers.empty()) << "the answer comes later";
    host.webClient.answer(0, "1" + RS + "Ann" + RS + "300");
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].has_value());
    EXPECT_EQ((*answers[0])[0].scores[0].name, "Ann");
}

TEST_F(HiscoreManagerTest, NoEndpointARefusedRequestOrAnErrorAnswerGiveNone) {
    // No endpoint is set yet, so the callback runs inside the call and the count is already 1 when
    // it returns.
    HiscoreManager::_submitWebScore("", "", collect());
    ASSERT_EQ(answers.size(), 1u) << "without an endpoint, at once";
    EXPECT_FALSE(answers[0].has_value());

    host.webClient.endpoint = "http://records.test";
    host.webClient.refuse = true;
    HiscoreManager::_submitWebScore("", "", collect());
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].has_value());

    host.webClient.refuse = false;
    HiscoreManager::_submitWebScore("", "", collect());
    // The request itself succeeds here and the answer text is what fails, so the callback has to
    // wait for the answer before it gets an empty result.
    host.webClient.answer(0, "error");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_FALSE(answers[2].has_value());
}

TEST_F(HiscoreManagerTest, ALaterRequestsCallbackReplacesTheEarlierOnes) {
    host.webClient.endpoint = "http://records.test";
    int first = 0;
    HiscoreManager::_submitWebScore("", "", [&first](Answer) { ++first; });
    HiscoreManager::_submitWebScore("", "", collect());
    // This answers the first request, yet the result reaches the second callback: the manager
    // keeps a single callback, and the later call has overwritten the earlier one.
    host.webClient.answer(0, "1" + RS + "Ann" + RS + "300");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(HiscoreManagerTest, WithoutGameServicesSubmissionsDisplaysAndUnlocksDoNothing) {
    // The fixture starts without game services, so none of the three calls may even set them up,
    // as the zero counters below show.
    HiscoreManager::submitScores("board", 120);
    HiscoreManager::showLeaderboard("board");
    HiscoreManager::unlockAchievement("ach", "WINNER");
    EXPECT_EQ(host.services.setUps, 0);
    EXPECT_EQ(host.services.signIns, 0);
    EXPECT_TRUE(host.services.scores.empty());
    EXPECT_TRUE(host.services.unlocked.empty());
    EXPECT_FALSE(HiscoreManager::checkSignedIn());
}

TEST_F(HiscoreManagerTest, ASubmissionWaitsForTheSignInAndTheAcceptedScoreShowsTheLeaderboard) {
    host.services.supported = true;
    // The first submission sets the services up and starts one sign-in. The score is held back
    // until that ends.
    HiscoreManager::submitScores("board", 120, "second");
    EXPECT_EQ(host.services.setUps, 1);
    EXPECT_EQ(host.services.signIns, 1);
    EXPECT_TRUE(host.services.scores.empty());

    // A completed sign-in takes over the account's player name, both for the dialogue and in
    // permanent storage, and then passes on the waiting score.
    host.services.completeSignIn();
    EXPECT_EQ(achievements::SubmitDialogue::playerName, "Ann");
    EXPECT_EQ(permanent("playerName").toText(), "Ann");
    ASSERT_EQ(host.services.scores.size(), 1u);
    EXPECT_EQ(host.services.scores[0], (std::pair<std::string, int32_t>{"board", 120}));

    host.services.events.scoreSubmitted();
    EXPECT_EQ(host.services.shown, std::vector<std::string>{"board"});
    // The flag is read when the acceptance arrives and not when the score is submitted, so
    // clearing it now still stops the second display.
    HiscoreManager::showAfterSubmit = false;
    host.services.events.scoreSubmitted();
    EXPECT_EQ(host.services.shown.size(), 1u);

    HiscoreManager::submitScores("board", 130);
    EXPECT_EQ(host.services.scores.back().second, 130) << "signed in: at once";
    EXPECT_EQ(host.services.setUps, 1) << "set up once";
}

TEST_F(HiscoreManagerTest, AWaitingDisplayAndAWaitingScoreBothHappenAfterTheSignIn) {
    host.services.supported = true;
    // Both calls are made before the sign-in ends. The score goes out first and the display is
    // left to its acceptance, so the board is shown once and with the new score counted.
    HiscoreManager::showLeaderboard("board");
    HiscoreManager::submitScores("board", 77);
    host.services.completeSignIn();
    EXPECT_EQ(host.services.scores.size(), 1u) << "the score is not dropped for the display";
    EXPECT_TRUE(host.services.shown.empty()) << "the accepted score brings the display";
    host.services.events.scoreSubmitted();
    EXPECT_EQ(host.services.shown, std::vector<std::string>{"board"});
}

TEST_F(HiscoreManagerTest, TheLeaderboardNeedsAnIdAndAFailedSignInOnlyWritesADebugLine) {
    host.debug = true;
    try {
        // The missing id is reported before support is looked at, since services are still
        // unsupported at this point.
        HiscoreManager::showLeaderboard("");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "not setup android leaderboard id");
    }
    host.services.supported = true;
    host.services.failSignIn = true;
    // The sign-in fails inside this call. Callers see no exception, and the reason is found in the
    // debug output.
    EXPECT_NO_THROW(HiscoreManager::submitScores("board", 1));
    EXPECT_EQ(host.debugLines.back(), "game services: sign-in failed: no account");
}

TEST_F(HiscoreManagerTest, APlatformWithoutALeaderboardScreenGetsTheRecordsScene) {
    signedInServices();
    host.services.hasScreen = false;
    host.webClient.endpoint = "http://records.test";
    HiscoreManager::showLeaderboard("board");
    EXPECT_EQ(host.services.shown, std::vector<std::string>{"board"});
    EXPECT_EQ(host.webClient.requests.size(), 1u) << "the records are fetched";
    // Scene changes run through a fader that needs ticks to finish. The limit of 40 makes a stuck
    // fader fail the check below instead of hanging the run.
    for (int i = 0; i < 40 && MStage::currentFader; ++i) ticks(1);
    EXPECT_EQ(MStage::currentScene->nameInLib, "recordsRoom");
}

TEST_F(HiscoreManagerTest, UnlocksPassOnceSetUpSignedInOrNot) {
    host.services.supported = true;
    // An unlock before set-up is dropped and not queued, which is why "early" is missing from the
    // list checked at the end.
    HiscoreManager::unlockAchievement("early", "WINNER");
    EXPECT_TRUE(host.services.unlocked.empty()) << "not set up yet: dropped";
    // Used for its side effect of setting the services up. The sign-in is never completed, so the
    // unlock that follows passes without one.
    HiscoreManager::showLeaderboard("board");
    HiscoreManager::unlockAchievement("ach", "WINNER");
    EXPECT_EQ(host.services.unlocked, std::vector<std::string>{"ach"});
    EXPECT_FALSE(HiscoreManager::checkSignedIn());
}

}  // namespace
