#include "gameObjects/GoldCounter.h"
