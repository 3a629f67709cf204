#include "gameObjects/scenes/MainMenu.h"
