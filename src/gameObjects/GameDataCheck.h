#pragma once
// What the game needs of its libraries to be playable at all, checked once the data is read, so broken
// data stops the start-up with a clear line instead of locking the player in a scene that cannot go on.

#include <string>
#include <vector>

namespace gameObjects {

class GameDataCheck {
public:
    // One line per problem found; empty when the game can be played.
    static std::vector<std::string> problems();
    // Throws std::runtime_error naming every problem.
    static void require();
};

}  // namespace gameObjects
