#include "gameObjects/scenes/GameplayScene.h"
