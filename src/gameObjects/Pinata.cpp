#include "gameObjects/Pinata.h"
