#include "gameObjects/Vomiter.h"
