#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "RecordsPeer.h"
#include "TempFolder.h"
#include "platform/CurlWebClient.h"
#include "platform/LocalGameServices.h"
#include "platform/Options.h"
#include "platform/StandInRewardedVideo.h"

using nlohmann::json;
using testing_support::FakeHost;
using testing_support::RecordsPeer;

namespace {

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// throw, so callers check is_object() before they index into it.
json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Runs the timers that fall due within the next `ms`, as the host does between frames.
void advance(FakeHost& host, double ms) {
    host.now += ms;
    bool fired = true;
    while (fired) {
        fired = false;
        // One timer is fired per pass, because its callback may add or remove entries and
        // invalidate the iterator. The outer loop then starts again from the beginning and ends
        // once host.timers is empty.
        for (const auto& [id, timer] : host.timers) {
            (void)timer;
            fired = true;
            host.fireTimer(id);
            break;
        }
    }
}

TEST(PlatformServicesTest, LocalGameServicesSignInAtOnceAndRecordEveryCallInTheirFile) {
    testing_support::TempFolder folder("pp-local");
    const auto file = folder.path() / "services.json";
    FakeHost host;
    int signedIn = 0, submitted = 0;
    {
        platform::LocalGameServices services(file.string(), host);
        services.setUp({[&] { ++signedIn; }, [&] { ++submitted; }});
        EXPECT_TRUE(services.isSupported());
        EXPECT_FALSE(services.isSignedIn());
        services.signIn();
        EXPECT_TRUE(services.isSignedIn());
        EXPECT_EQ(signedIn, 0) << "the event comes between frames";
        advance(host, 0);
        EXPECT_EQ(signedIn, 1);
        EXPECT_EQ(services.playerName(), "Player");
        services.submitScore("board", 120);
        services.submitScore("board", 90);
        services.unlockAchievement("ach.b");
        services.unlockAchievement("ach.a");
        services.unlockAchievement("ach.b");
        EXPECT_FALSE(services.showLeaderboard("board")) << "no screen of its own";
        advance(host, 0);
        EXPECT_EQ(submitted, 2);
    }
    json state = readJson(file);
    ASSERT_TRUE(state.is_object());
    // One signIn, two submitScore, three unlockAchievement and one showLeaderboard make 7. The
    // repeated unlock and the leaderboard that returned false are recorded too.
    EXPECT_EQ(state["calls"].size(), 7u);
    // A braced list whose elements are pairs starting with a string becomes a JSON object, so this
    // compares whole entries and an extra field would fail it.
    EXPECT_EQ(state["calls"][0], json({{"call", "signIn"}}));
    EXPECT_EQ(state["calls"][1], json({{"call", "submitScore"}, {"leaderboard", "board"}, {"score", 120}}));
    EXPECT_EQ(state["calls"][6], json({{"call", "showLeaderboard"}, {"leaderboard", "board"}}));
    // Unlocking b, a, b leaves each name once and in sorted order, unlike the call list, which
    // keeps repeats.
    EXPECT_EQ(state["unlocked"], json({"ach.a", "ach.b"}));
    EXPECT_EQ(state["bestScores"]["board"], 120);

    // A later run continues the file, under the name it gives.
    state["player"] = "Kim";
    // The temporary stream closes at the end of this statement, so the new text is complete on
    // disk before the next services object opens the file.
    std::ofstream(file) << state.dump();
    platform::LocalGameServices again(file.string(), host);
    EXPECT_EQ(again.playerName(), "Kim");
    again.signIn();
    // The seven earlier calls plus this signIn. The object is still alive here, so the call must
    // reach the file by itself and not wait for the destructor.
    EXPECT_EQ(readJson(file)["calls"].size(), 8u);
}

TEST(PlatformServicesTest, ALocalServicesFileThatIsNoRecordIsRefusedByName) {
    testing_support::TempFolder folder("pp-local");
    FakeHost host;
    // Text that does not parse, a top level that is no object, calls that are no list, and a
    // player name that is no string.
    for (const char* text : {"not json", "[1, 2]", R"({"calls": 3})", R"({"player": 5})"}) {
        const auto file = folder.path() / "bad.json";
        std::ofstream(file) << text;
        try {
            platform::LocalGameServices services(file.string(), host);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

TEST(PlatformServicesTest, TheStandInVideoGrantsAfterFiveSecondsAndIsNeverReadyWhenOff) {
    FakeHost host;
    int granted = 0, declined = 0, unavailable = 0;
    auto outcome = [&] {
        return platform::RewardedVideo::Outcome{[&] { ++granted; }, [&] { ++declined; }, [&] { ++unavailable; }};
    };

    platform::StandInRewardedVideo off(host, false);
    EXPECT_FALSE(off.isReady("default"));
    off.play("default", outcome());
    advance(host, 0);
    EXPECT_EQ(unavailable, 1);

    platform::StandInRewardedVideo on(host, true);
    ASSERT_TRUE(on.isReady("default"));
    on.play("default", outcome());
    EXPECT_FALSE(on.isReady("default")) << "one at a time";
    EXPECT_EQ(on.remainingMs(), 5000);
    // Moves the clock without running timers, so the countdown can be read halfway: 5000 - 2000 =
    // 3000.
    host.now += 2000;
    EXPECT_EQ(on.remainingMs(), 3000);
    EXPECT_EQ(granted, 0);
    advance(host, 3000);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(on.remainingMs().has_value());
    EXPECT_TRUE(on.isReady("default"));

    on.play("default", outcome());
    on.cancel();
    // Goes well past the five seconds, so a grant still pending after cancel() would show up in
    // the count below.
    advance(host, 10000);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(granted, 1) << "a declined video grants nothing";
}

class CurlWebClientTest : public ::testing::Test {
protected:
    std::vector<std::string> debug;
    // The log callback writes to debug, which is declared first so that it exists before the
    // client and outlives it.
    platform::CurlWebClient web{"", [this](const std::string& line) { debug.push_back(line); }};
    std::vector<std::string> bodies;
    void get(const std::string& url) {
        ASSERT_TRUE(web.get(url, [this](const std::string& body) { bodies.push_back(body); }));
        web.deliverAnswers(true);
    }
};

TEST_F(CurlWebClientTest, AnAnswerArrivesWhenDeliveredAndTheRequestReachesThePeerExactly) {
    // The literals are split because a hex escape takes every hex digit that follows: the A of Ann
    // and the digits of 300 would otherwise become part of \x1e.
    RecordsPeer peer("1\x1e" "Ann\x1e" "300");
    const std::string target = "/hiscores/?r=";
    ASSERT_TRUE(web.get(peer.url() + target + "abcd", [this](const std::string& body) { bodies.push_back(body); }));
    EXPECT_TRUE(bodies.empty()) << "only between frames";
    web.deliverAnswers(true);
    EXPECT_EQ(bodies, std::vector<std::string>{"1\x1e" "Ann\x1e" "300"});
    EXPECT_EQ(peer.rejected(), std::vector<std::string>{target + "abcd"}) << "the exact target arrived";
}

TEST_F(CurlWebClientTest, FailuresOnTheWayNeverAnswerAndOnlyWriteADebugLine) {
    struct Case {
        const char* what;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"an error status", 500, "error"},
        {"an answer past the bound", 200, std::string(platform::CurlWebClient::MAX_ANSWER_BYTES + 1, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordsPeer peer(c.body, c.status);
        get(peer.url() + "/hiscores/?r=");
        EXPECT_TRUE(bodies.empty());
    }
    get(RecordsPeer::deadUrl() + "/hiscores/?r=");
    EXPECT_TRUE(bodies.empty());
    // One line for each of the three failures: the error status, the oversized answer and the dead
    // address.
    EXPECT_EQ(debug.size(), 3u);
    EXPECT_FALSE(web.get("file:///etc/passwd", [](const std::string&) {})) << "only http and https";
    EXPECT_FALSE(web.get("http://host/with space", [](const std::string&) {}));
}

// Together with the case of one byte more above, this pins the limit as inclusive.
TEST_F(CurlWebClientTest, AnAnswerAtTheBoundStillArrives) {
    const std::string body(platform::CurlWebClient::MAX_ANSWER_BYTES, 'y');
    RecordsPeer peer(body);
    get(peer.url());
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].size(), body.size());
}

TEST(PlatformServicesOptionsTest, TheServiceOptionsAreReadAndARecordsAddressMustBeWeb) {
    std::vector<std::string> words = {"pinata-pummel", "--local-services", "s.json", "--records-url",
                                      "https://records.example:8443", "--rewarded-video"};
    std::vector<char*> argv;
    // argv points into the strings of words, so that vector must stay alive and unchanged until
    // the options are parsed.
    for (auto& w : words) argv.push_back(w.data());
    const platform::Options o = platform::parseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(o.localServices, "s.json");
    EXPECT_EQ(o.recordsUrl, "https://records.example:8443");
    EXPECT_TRUE(o.rewardedVideo);

    // A scheme other than http or https, no scheme at all, and a scheme with no host after it.
    for (const char* bad : {"ftp://records.example", "records.example", "http://"}) {
        std::vector<std::string> w = {"pinata-pummel", "--records-url", bad};
        std::vector<char*> a;
        for (auto& s : w) a.push_back(s.data());
        EXPECT_THROW(platform::parseOptions(static_cast<int>(a.size()), a.data()), std::invalid_argument) << bad;
    }
}

}  // namespace
