#include "gameObjects/Dancer.h"
