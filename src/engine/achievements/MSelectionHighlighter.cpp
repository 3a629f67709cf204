#include "engine/achievements/MSelectionHighlighter.h"
