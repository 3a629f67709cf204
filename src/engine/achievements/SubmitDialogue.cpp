#include "engine/achievements/SubmitDialogue.h"
