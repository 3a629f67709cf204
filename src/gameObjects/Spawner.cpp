#include "gameObjects/Spawner.h"
