#include "gameObjects/CrackItem.h"
