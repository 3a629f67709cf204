/*
 * Renders one copy of a voice sample by sample and adds it to the stereo mix. Each sample gets a
 * frequency from the pitch curve, vibrato and wander, passes through oscillator, ring modulation,
 * filters, saturation and tremolo, and is then scaled by the envelope and split by pan.
 * Oscillator, filters and modulator phase are created anew for each call and advance in step with
 * the sample loop.
 */
#include "VoiceRenderer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Biquad.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "Random.h"
#include "SampleRate.h"

namespace sfxsynth {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;
// Filter cut-offs follow their curves in steps this many samples apart.
constexpr size_t retuneSamples = 16;

// Smooth random motion in -1..1: new targets at `rate` per second, eased between with a cosine.
class Wander {
public:
    Wander(double rate, uint64_t seed) : rate_(rate), random_(seed), from_(random_.bipolar()), to_(random_.bipolar()) {}

    // Time must not run backwards between calls, since targets already passed are dropped. At rate
    // 2 and time 0.75 the position is 1.5: one new target is drawn, t is 0.5 and the result lies
    // midway between from_ and to_.
    double at(double time) {
        double position = time * rate_;
        while (position >= index_ + 1.0) {
            from_ = to_;
            to_ = random_.bipolar();
            index_ += 1.0;
        }
        double t = position - index_;
        return from_ + (to_ - from_) * (0.5 - 0.5 * std::cos(std::numbers::pi * t));
    }

private:
    double rate_;
    // Must stay declared before from_ and to_, whose initialisers draw from it.
    Random random_;
    double from_, to_;
    double index_ = 0.0;
};

}  // namespace

void VoiceRenderer::render(const Voice& voice, const VoiceCopy& copy, StereoBuffer& mix) {
    auto first = static_cast<size_t>(std::llround(copy.start * sampleRate));
    auto count = static_cast<size_t>(std::llround(copy.length * sampleRate));
    if (first >= mix.left.size()) return;
    // The check above keeps this subtraction from wrapping. A copy running past the end of the mix
    // is cut off there, while the envelope still gets the full length.
    count = std::min(count, mix.left.size() - first);

    Oscillator oscillator(voice.wave, voice.duty, copy.seed);
    Wander wander(voice.wobbleRate, copy.seed ^ 0x5bd1e995ull);
    Envelope envelope(voice.attack, voice.decay, voice.sustain, voice.release, copy.length);
    std::vector<Biquad> filters(voice.filters.size());
    double modulatorPhase = 0.0;
    // Equal-power pan: -1 gives all left, 0 gives about 0.707 of the gain to each side.
    double leftGain = copy.gain * std::cos((voice.pan + 1.0) * std::numbers::pi / 4.0);
    double rightGain = copy.gain * std::sin((voice.pan + 1.0) * std::numbers::pi / 4.0);
    // Dividing by tanh(drive) maps a full-scale input of 1 back to 1.
    double driveNorm = voice.drive > 0.0 ? std::tanh(voice.drive) : 1.0;

    for (size_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / sampleRate;
        double cents = voice.vibratoCents * std::sin(twoPi * voice.vibratoRate * time);
        if (voice.wobbleRate > 0.0) cents += voice.wobbleCents * wander.at(time);
        double frequency = voice.pitch.at(time) * copy.pitchFactor * std::exp2(cents / 1200.0);

        double phaseShift = 0.0;
        if (voice.fmRatio > 0.0) {
            phaseShift = voice.fmIndex.at(time) * std::sin(twoPi * modulatorPhase) / twoPi;
            // The phase is accumulated, not computed from time, so a changing pitch bends it
            // without jumps.
            modulatorPhase += frequency * voice.fmRatio / sampleRate;
            modulatorPhase -= std::floor(modulatorPhase);
        }
        double value = oscillator.next(frequency, phaseShift);
        if (voice.ringFrequency > 0.0) value *= std::sin(twoPi * voice.ringFrequency * time);

        for (size_t f = 0; f < filters.size(); ++f) {
            // Sample 0 also meets this condition, so each filter is tuned before it first
            // processes a value.
            if (i % retuneSamples == 0) filters[f].tune(voice.filters[f].kind, voice.filters[f].cutoff.at(time), voice.q);
            value = filters[f].process(value);
        }
        if (voice.drive > 0.0) value = std::tanh(value * voice.drive) / driveNorm;
        if (voice.tremoloDepth > 0.0)
            value *= 1.0 - voice.tremoloDepth * (0.5 - 0.5 * std::cos(twoPi * voice.tremoloRate * time));

        value *= envelope.at(time);
        mix.left[first + i] += value * leftGain;
        mix.right[first + i] += value * rightGain;
    }
}

}  // namespace sfxsynth
