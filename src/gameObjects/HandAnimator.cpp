#include "gameObjects/HandAnimator.h"
