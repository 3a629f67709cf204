#include "gameObjects/Joint.h"
