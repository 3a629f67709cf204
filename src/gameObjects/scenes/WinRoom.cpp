#include "gameObjects/scenes/WinRoom.h"
