#include "engine/MSprite.h"
