#include "gameObjects/FaderIn.h"
