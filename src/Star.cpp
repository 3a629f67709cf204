#include "Star.h"
