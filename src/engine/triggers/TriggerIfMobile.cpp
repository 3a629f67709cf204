#include "engine/triggers/TriggerIfMobile.h"
