/*
 * Renders a recipe in two passes. The first expands each voice into timed copies, which also
 * settles the total length when the recipe gives none; the second mixes the copies into buffers of
 * that length. Echo, saturation, DC removal and fades then run over the finished mix in that
 * order, with a level adjustment before the saturation and another at the end.
 */
#include "Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Random.h"
#include "RecipeError.h"
#include "SampleRate.h"
#include "VoiceRenderer.h"

namespace sfxsynth {

namespace {

constexpr double fadeInSeconds = 0.002;
constexpr double fadeOutSeconds = 0.008;
constexpr double dcCutoff = 15.0;

// The order of the random draws is part of the result: swapping or adding one changes how a seeded
// recipe sounds.
std::vector<VoiceCopy> copiesOf(const Voice& voice, uint64_t seed, double soundLength, const std::string& file) {
    if (voice.length == 0.0 && soundLength == 0.0)
        throw RecipeError(file, voice.line, "the voice needs 'len' when the sound has no 'length'");
    if (soundLength > 0.0 && voice.start >= soundLength)
        throw RecipeError(file, voice.line, "the voice starts after the end of the sound");
    Random random(seed);
    std::vector<VoiceCopy> copies;
    for (int k = 0; k < voice.repeatCount; ++k) {
        double start = voice.start + k * voice.repeatInterval + voice.jitterTime * random.unit();
        // An open-ended copy fills what is left: in a 2 s sound, one starting at 1.5 s lasts 0.5
        // s. One starting past the end gets a negative length and is dropped below.
        double length = voice.length > 0.0 ? voice.length : soundLength - start;
        double semitones = voice.jitterSemitones * random.bipolar();
        // Twelve semitones double the pitch, so a jitter of +6 multiplies it by about 1.414.
        double pitchFactor = std::pow(voice.repeatPitchStep, k) * std::exp2(semitones / 12.0);
        if (length > 0.0)
            copies.push_back({start, length, pitchFactor, voice.gain * std::pow(voice.repeatGainStep, k), random.next()});
    }
    return copies;
}

// The line is a ring of exactly `delay` samples, so the slot about to be overwritten holds the
// value from one delay ago. The delay must be at least one sample for the modulo; the parser's
// minimum of 0.001 s gives 44.
void addEcho(const Recipe& recipe, std::vector<double>& channel, double spread) {
    auto delay = static_cast<size_t>(std::llround(recipe.echoTime * spread * sampleRate));
    std::vector<double> line(delay, 0.0);
    for (size_t i = 0, at = 0; i < channel.size(); ++i, at = (at + 1) % delay) {
        double delayed = line[at];
        line[at] = channel[i] + delayed * recipe.echoFeedback;
        channel[i] += delayed * recipe.echoMix;
    }
}

double loudestOf(const StereoBuffer& mix) {
    double loudest = 0.0;
    for (const auto* channel : {&mix.left, &mix.right})
        for (double value : *channel) loudest = std::max(loudest, std::abs(value));
    return loudest;
}

void scale(StereoBuffer& mix, double factor) {
    for (auto* channel : {&mix.left, &mix.right})
        for (double& value : *channel) value *= factor;
}

void finish(const Recipe& recipe, std::vector<double>& channel) {
    if (recipe.drive > 0.0) {
        // Dividing by tanh(drive) keeps full scale at full scale while lifting quiet parts: at
        // drive 2, 0.5 becomes about 0.79.
        double norm = std::tanh(recipe.drive);
        for (double& value : channel) value = std::tanh(value * recipe.drive) / norm;
    }
    // About 0.998; a constant input fades to zero, while audible pitches pass almost unchanged.
    double r = 1.0 - 2.0 * std::numbers::pi * dcCutoff / sampleRate;
    double previousIn = 0.0, previousOut = 0.0;
    for (double& value : channel) {
        double out = value - previousIn + r * previousOut;
        previousIn = value;
        previousOut = out;
        value = out;
    }
    size_t size = channel.size();
    // Capped at the channel size, so very short sounds stay within bounds. The outermost samples
    // are multiplied by 0.
    auto fadeIn = std::min(size, static_cast<size_t>(fadeInSeconds * sampleRate));
    auto fadeOut = std::min(size, static_cast<size_t>(fadeOutSeconds * sampleRate));
    for (size_t i = 0; i < fadeIn; ++i) channel[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) channel[size - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
}

}  // namespace

StereoBuffer Synthesiser::render(const Recipe& recipe, const std::string& file) {
    std::vector<std::vector<VoiceCopy>> copies;
    double length = recipe.length;
    for (size_t v = 0; v < recipe.voices.size(); ++v) {
        // Each voice gets its own seed, so two identical noise voices differ. The recipe's length
        // is passed, not the growing one, so the outcome does not depend on voice order.
        copies.push_back(copiesOf(recipe.voices[v], recipe.seed + 7919 * v, recipe.length, file));
        if (recipe.length == 0.0)
            for (const VoiceCopy& copy : copies.back()) length = std::max(length, copy.start + copy.length);
    }

    // Checked before the buffers are allocated.
    if (length > Recipe::longestSound) throw RecipeError(file, 0, "the sound is longer than the longest allowed");
    auto samples = static_cast<size_t>(std::llround(length * sampleRate));
    StereoBuffer mix{std::vector<double>(samples, 0.0), std::vector<double>(samples, 0.0)};
    for (size_t v = 0; v < recipe.voices.size(); ++v)
        for (const VoiceCopy& copy : copies[v]) VoiceRenderer::render(recipe.voices[v], copy, mix);

    if (recipe.echoMix > 0.0) {
        addEcho(recipe, mix.left, 1.0);
        addEcho(recipe, mix.right, 1.13);  // a slightly later right echo widens the sound
    }
    // The mix enters the saturation at full scale, so a drive amount means the same whatever the voice gains.
    double loudest = loudestOf(mix);
    // Must precede the division by the loudest value.
    if (loudest < 1e-6) throw RecipeError(file, 0, "the recipe renders silence");
    scale(mix, 1.0 / loudest);
    finish(recipe, mix.left);
    finish(recipe, mix.right);
    // Measured again because finish changes the peak. One factor for both channels keeps the
    // stereo balance.
    scale(mix, peak / loudestOf(mix));
    return mix;
}

}  // namespace sfxsynth
