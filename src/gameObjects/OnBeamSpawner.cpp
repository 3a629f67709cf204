#include "gameObjects/OnBeamSpawner.h"
