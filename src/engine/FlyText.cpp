#include "engine/FlyText.h"
