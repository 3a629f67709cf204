#include "gameObjects/ItemShowAnimation.h"
