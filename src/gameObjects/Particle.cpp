#include "gameObjects/Particle.h"
