#include "gameObjects/MusicMeterLamp.h"
