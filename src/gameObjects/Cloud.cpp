#include "gameObjects/Cloud.h"
