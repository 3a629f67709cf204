#include "gameObjects/Bullet.h"
