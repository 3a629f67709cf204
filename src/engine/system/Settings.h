#pragma once
// The two persistent stores of the game: settings and permanent values.

#include <string>

namespace engine::system {

class Settings {
public:
    static void init(const std::string& gameId);
    static void flush();
    static const std::string& gameId() { return gameId_; }

private:
    static inline std::string gameId_;
};

}  // namespace engine::system
