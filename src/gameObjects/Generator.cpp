#include "gameObjects/Generator.h"
