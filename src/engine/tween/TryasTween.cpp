#include "engine/tween/TryasTween.h"
