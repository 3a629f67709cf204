#include "gameObjects/ComboBar.h"
