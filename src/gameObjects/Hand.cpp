#include "gameObjects/Hand.h"
