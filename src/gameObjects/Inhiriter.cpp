#include "gameObjects/Inhiriter.h"
