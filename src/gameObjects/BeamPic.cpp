#include "gameObjects/BeamPic.h"
