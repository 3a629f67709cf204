#include "engine/achievements/AchievementButton.h"
