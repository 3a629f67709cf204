#pragma once
// The animated frame that marks the selected achievement or shop tab.

#include "engine/MMovieClip.h"

namespace engine::achievements {

class MSelectionHighlighter : public MMovieClip {};

}  // namespace engine::achievements
