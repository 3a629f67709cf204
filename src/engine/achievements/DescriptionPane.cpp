#include "engine/achievements/DescriptionPane.h"
