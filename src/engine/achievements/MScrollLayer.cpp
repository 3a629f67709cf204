#include "engine/achievements/MScrollLayer.h"
