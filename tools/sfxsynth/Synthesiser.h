#pragma once
// Turns a recipe into finished samples: mixes every copy of every voice, adds the echo and the saturation,
// removes any DC offset, fades both ends to zero and normalises the peak.

#include <string>

#include "Recipe.h"
#include "StereoBuffer.h"

namespace sfxsynth {

class Synthesiser {
public:
    // Peak of every rendered sound, about -1 dBFS so the encoded file never clips.
    static constexpr double peak = 0.89;

    // `file` names the recipe in messages. Throws RecipeError when a voice has no length or the result is silent.
    static StereoBuffer render(const Recipe& recipe, const std::string& file);
};

}  // namespace sfxsynth
