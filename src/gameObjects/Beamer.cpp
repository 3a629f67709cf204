#include "gameObjects/Beamer.h"
