#include "engine/MSlice9.h"
