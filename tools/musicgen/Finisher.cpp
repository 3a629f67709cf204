#include "musicgen/Finisher.h"

#include <algorithm>
#include <cmath>

namespace musicgen {

namespace {

constexpr double maxOnsetSeconds = 0.05;   // FluidSynth starts one block late
constexpr double seamSeconds = 0.02;       // blend at the loop start that hides block-timing jitter
constexpr double introFadeSeconds = 0.003;
constexpr double endFadeSeconds = 0.25;
constexpr double releaseFloor = 1e-3;      // -60 dB below the peak ends a one-shot's release, or its tail does

double peakOf(const Audio& audio) {
    float peak = 0;
    for (size_t i = 0; i < audio.frames(); ++i) peak = std::max({peak, std::abs(audio.left[i]), std::abs(audio.right[i])});
    return peak;
}

double rmsOf(const Audio& audio) {
    double sum = 0;
    for (size_t i = 0; i < audio.frames(); ++i) sum += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
    return audio.frames() == 0 ? 0 : std::sqrt(sum / (2.0 * audio.frames()));
}

// FluidSynth renders silence as exact zeros, so the first note starts at the first non-zero frame.
size_t findOnset(const Audio& raw) {
    for (size_t i = 0; i < raw.frames(); ++i)
        if (raw.left[i] != 0 || raw.right[i] != 0) return i;
    throw FinishError("the render is silent");
}

Audio slice(const Audio& raw, size_t from, size_t count) {
    if (from + count > raw.frames()) throw FinishError("the render is shorter than the cut");
    Audio out;
    out.sampleRate = raw.sampleRate;
    out.left.assign(raw.left.begin() + static_cast<std::ptrdiff_t>(from), raw.left.begin() + static_cast<std::ptrdiff_t>(from + count));
    out.right.assign(raw.right.begin() + static_cast<std::ptrdiff_t>(from), raw.right.begin() + static_cast<std::ptrdiff_t>(from + count));
    return out;
}

void fadeOut(Audio& audio, size_t count) {
    count = std::min(count, audio.frames());
    const size_t start = audio.frames() - count;
    for (size_t i = 0; i < count; ++i) {
        const float w = static_cast<float>(0.5 + 0.5 * std::cos(M_PI * static_cast<double>(i + 1) / static_cast<double>(count)));
        audio.left[start + i] *= w;
        audio.right[start + i] *= w;
    }
}

// Peak to the target; quiet pieces get up to maxBoostDb more, their peaks rounded off by a soft knee. The knee
// is a function of each sample alone, so it keeps a seamless loop seamless.
double level(Audio& audio) {
    const double peak = peakOf(audio);
    const double rms = rmsOf(audio);
    const double gain = Finisher::peakTarget / peak;
    const double wanted = std::pow(10.0, Finisher::rmsTargetDb / 20.0) / rms;
    const double boost = std::clamp(wanted / gain, 1.0, std::pow(10.0, Finisher::maxBoostDb / 20.0));
    const double ceiling = Finisher::peakTarget;
    const double knee = 0.6 * ceiling;
    auto shape = [&](float x) {
        const double a = std::abs(x) * gain * boost;
        const double y = a <= knee ? a : knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        return static_cast<float>(std::copysign(y, x));
    };
    for (size_t i = 0; i < audio.frames(); ++i) {
        audio.left[i] = shape(audio.left[i]);
        audio.right[i] = shape(audio.right[i]);
    }
    const double after = peakOf(audio);
    const float trim = static_cast<float>(Finisher::peakTarget / after);
    for (size_t i = 0; i < audio.frames(); ++i) {
        audio.left[i] *= trim;
        audio.right[i] *= trim;
    }
    return 20.0 * std::log10(boost);
}

}  // namespace

size_t Finisher::framesFor(const Piece& piece, double beats, int sampleRate) {
    return static_cast<size_t>(std::llround(beats * piece.samplesPerBeat(sampleRate)));
}

Audio Finisher::finish(const Piece& piece, const Audio& raw, FinishReport& report) {
    const int rate = raw.sampleRate;
    if (rate <= 0) throw FinishError("the render has no sample rate");
    const size_t onset = findOnset(raw);
    if (onset > static_cast<size_t>(maxOnsetSeconds * rate))
        throw FinishError("the first note sounds " + std::to_string(onset) + " frames late");
    const size_t length = framesFor(piece, piece.lengthBeats, rate);

    Audio out;
    if (piece.loops) {
        // The second repetition already holds the first one's ringing notes; its start is blended from the
        // third repetition's start, which continues the second one's end sample for sample.
        const size_t start = onset + length;
        out = slice(raw, start, length);
        const Audio next = slice(raw, start + length, static_cast<size_t>(seamSeconds * rate));
        for (size_t i = 0; i < next.frames(); ++i) {
            const float w = static_cast<float>(0.5 + 0.5 * std::cos(M_PI * static_cast<double>(i) / static_cast<double>(next.frames())));
            out.left[i] = w * next.left[i] + (1 - w) * out.left[i];
            out.right[i] = w * next.right[i] + (1 - w) * out.right[i];
        }
    } else if (!piece.leadsInto.empty()) {
        out = slice(raw, onset, length);
        fadeOut(out, static_cast<size_t>(introFadeSeconds * rate));
    } else {
        const double floor = peakOf(raw) * releaseFloor;
        size_t end = raw.frames();
        while (end > onset + length && std::abs(raw.left[end - 1]) < floor && std::abs(raw.right[end - 1]) < floor) --end;
        end = std::min({raw.frames(), end + static_cast<size_t>(endFadeSeconds * rate),
                        onset + length + static_cast<size_t>(piece.tailSeconds * rate)});
        out = slice(raw, onset, end - onset);
        fadeOut(out, static_cast<size_t>(endFadeSeconds * rate));
    }
    if (peakOf(out) < 1e-4) throw FinishError("the cut is silent");
    report.boostDb = level(out);
    report.frames = out.frames();
    report.seconds = static_cast<double>(out.frames()) / rate;
    report.beats = report.seconds * piece.tempo / 60.0;
    report.peak = peakOf(out);
    report.rmsDb = 20.0 * std::log10(rmsOf(out));
    return out;
}

}  // namespace musicgen
