#include "gameObjects/SkillBar.h"
