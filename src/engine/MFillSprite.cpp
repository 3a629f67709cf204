#include "engine/MFillSprite.h"
