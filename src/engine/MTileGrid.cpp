#include "engine/MTileGrid.h"
