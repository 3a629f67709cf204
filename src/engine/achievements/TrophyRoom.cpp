#include "engine/achievements/TrophyRoom.h"
