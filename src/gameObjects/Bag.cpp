#include "gameObjects/Bag.h"
