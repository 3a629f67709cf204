#include "engine/tween/HideTween.h"
