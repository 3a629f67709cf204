#include "gameObjects/Bee.h"
