#include "gameObjects/scenes/Shop.h"
