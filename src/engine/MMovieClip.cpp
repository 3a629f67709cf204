#include "engine/MMovieClip.h"
