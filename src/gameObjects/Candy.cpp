#include "gameObjects/Candy.h"
