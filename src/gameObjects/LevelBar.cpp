#include "gameObjects/LevelBar.h"
