#include "engine/achievements/RecordsRoom.h"
