#include "gameObjects/BeamTaker.h"
