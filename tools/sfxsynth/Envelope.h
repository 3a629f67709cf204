#pragma once
// Level of a voice over its life: a linear rise, an exponential fall towards the sustain level,
// and a linear fade to zero over the last `release` seconds, so every voice starts and ends silent.

namespace sfxsynth {

class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release, double length);

    double at(double time) const;

private:
    double attack_, decay_, sustain_, release_, length_;
};

}  // namespace sfxsynth
