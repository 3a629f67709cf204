#pragma once

namespace sfxsynth {

inline constexpr double sampleRate = 44100.0;

}  // namespace sfxsynth
