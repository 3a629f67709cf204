#include "gameObjects/Worm.h"
