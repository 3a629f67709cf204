#include "gameObjects/BagHeawy.h"
