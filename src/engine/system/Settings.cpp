#include "engine/system/Settings.h"

namespace engine::system {

// The stores themselves arrive with the data core; until then only the identifier is kept.
void Settings::init(const std::string& gameId) { gameId_ = gameId; }
void Settings::flush() {}

}  // namespace engine::system
