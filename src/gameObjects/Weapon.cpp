#include "gameObjects/Weapon.h"
