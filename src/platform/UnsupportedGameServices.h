#pragma once
// Game services of a device that has none: every call does nothing.

#include "platform/Platform.h"

namespace platform {

class UnsupportedGameServices : public GameServices {
public:
    bool isSupported() const override { return false; }
    void setUp(Events) override {}
    void signIn() override {}
    bool isSignedIn() const override { return false; }
    std::string playerName() const override { return {}; }
    void submitScore(const std::string&, int32_t) override {}
    bool showLeaderboard(const std::string&) override { return false; }
    void unlockAchievement(const std::string&) override {}
};

}  // namespace platform
