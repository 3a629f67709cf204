#include "engine/triggers/TriggerRemove.h"
