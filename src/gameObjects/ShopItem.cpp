#include "gameObjects/ShopItem.h"
