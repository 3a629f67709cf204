#pragma once
// Reads effect recipes: small text files, one instruction a line.
//
// Format (`#` starts a comment; words and numbers are separated by blanks):
//
//   Sound-wide lines, before the first `voice`:
//     seed N                        noise seed (default: derived from the file name)
//     length SECONDS                total length (default: until the last voice ends)
//     echo TIME FEEDBACK MIX        feedback delay mixed into the result
//     drive AMOUNT                  soft saturation of the whole mix, which makes quiet parts louder
//
//   `voice` starts a layer; the lines after it describe that layer:
//     wave sine|square|saw|triangle|noise|hold   hold: noise sampled and held at the pitch rate
//     at SECONDS                    start time (default 0)
//     len SECONDS                   duration (default: until the end of the sound)
//     gain G                        level, before the whole sound is normalised
//     pan P                         -1 left .. 1 right
//     pitch CURVE                   frequency in Hz, gliding evenly in ratio
//     duty FRACTION                 pulse width of the square wave
//     env ATTACK DECAY [SUSTAIN [RELEASE]]   linear rise, exponential fall to SUSTAIN, fade at the end
//     lowpass CURVE / highpass CURVE / bandpass CURVE   filter cut-off in Hz (several may follow each other)
//     q Q                           resonance of the layer's filters (default 0.707)
//     vibrato RATE CENTS            regular pitch swing
//     wobble RATE CENTS             random smooth pitch wander (gurgles, buzzes)
//     tremolo RATE DEPTH            level swing, DEPTH 0..1
//     fm RATIO CURVE                sine phase modulation at pitch × RATIO; CURVE is the index
//     ring HZ                       ring modulation with a sine
//     drive AMOUNT                  soft saturation of the layer
//     repeat COUNT INTERVAL [PITCHSTEP [GAINSTEP]]   copies, each INTERVAL later, pitch and gain multiplied
//     jitter SECONDS SEMITONES      random shift of each copy: later by up to SECONDS, pitch by ± SEMITONES
//
//   CURVE is `V0 [T1 V1 [T2 V2 ...]]`: start at V0, glide for T1 seconds to V1, then T2 seconds to V2, ...

#include <string>

#include "Recipe.h"

namespace sfxsynth {

class RecipeParser {
public:
    // `file` names the recipe in messages and gives the default seed. Throws RecipeError.
    static Recipe parse(const std::string& file, const std::string& text);
};

}  // namespace sfxsynth
