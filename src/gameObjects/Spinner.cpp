#include "gameObjects/Spinner.h"
