#include "engine/MJoystick.h"
