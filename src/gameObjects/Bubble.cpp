#include "gameObjects/Bubble.h"
