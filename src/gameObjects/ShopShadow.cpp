#include "gameObjects/ShopShadow.h"
