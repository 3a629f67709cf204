#include "gameObjects/PinataBlock.h"
