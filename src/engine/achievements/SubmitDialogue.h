#pragma once
// The score dialogue: shows a score with the player's name and submits it.

#include "engine/MMovieClip.h"

namespace engine::achievements {

class SubmitDialogue : public MMovieClip {};

}  // namespace engine::achievements
