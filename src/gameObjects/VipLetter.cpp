#include "gameObjects/VipLetter.h"
