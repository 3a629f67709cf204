/*
 * Loads Ogg sounds by name, decodes them and plays them through mixer_. loadSound() reads the
 * compressed bytes and hands out an id, clip() turns the bytes into samples on first need, here or
 * through decodeQueue_, and play() or playThenLoop() passes the clip to the mixer. Sounds that
 * have ended wait in the mixer until deliverEnds() is called, which tells the listener. Calls into
 * mixer_ are made under Lock, while sounds_ and byName_ are used without it.
 */
#include "platform/MixerAudioDevice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/FileIo.h"
#include "platform/OggDecoder.h"

namespace platform {

// Holds the mixer for one scope, so an early return cannot leave it locked. Decoding and listener
// calls belong outside that scope.
class MixerAudioDevice::Lock {
public:
    explicit Lock(const MixerAudioDevice& device) : device_(device) { device_.lockMixer(); }
    ~Lock() { device_.unlockMixer(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const MixerAudioDevice& device_;
};

MixerAudioDevice::MixerAudioDevice(std::string soundFolder, DebugOut debug, bool waitForDecoding)
    : soundFolder_(std::move(soundFolder)), debug_(std::move(debug)), mixer_(kOutputRate, waitForDecoding) {}

// Gives an empty path for a name that could leave the sound folder: "click" becomes click.ogg in
// it, while "../click" fails on its leading dot and on the slash.
std::string MixerAudioDevice::pathOf(const std::string& name) const {
    const bool plain = !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
    return plain ? (std::filesystem::path(soundFolder_) / (name + ".ogg")).string() : std::string();
}

bool MixerAudioDevice::hasSound(const std::string& name) const {
    const std::string path = pathOf(name);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::optional<SoundId> MixerAudioDevice::loadSound(const std::string& name) {
    auto known = byName_.find(name);
    if (known != byName_.end()) return known->second;

    std::optional<SoundId> id;
    auto bytes = std::make_shared<std::string>();
    const std::string path = pathOf(name);
    if (!path.empty() && readWholeFile(path, *bytes)) {
        const OggDecoder stream(*bytes);
        if (stream.ok()) {
            sounds_.push_back({path, bytes, stream.sampleRate(), stream.statedFrames(), nullptr, false});
            // Ids count from 1, so the first sound is sounds_[0] and 0 can mean none. Entries must
            // keep their places, as an id is its position.
            id = static_cast<SoundId>(sounds_.size());
            // Effects decode on the worker now, so their first play takes a finished copy instead of decoding in
            // the middle of play; long pieces wait until they are played.
            if (stream.statedFrames() > 0 &&
                stream.statedFrames() <= static_cast<size_t>(kDecodeAheadSeconds * stream.sampleRate()))
                clip(*id, true);
        } else {
            debugOut("audio: cannot decode " + path);
        }
    }
    // A failure is remembered as well, so a bad name is read and reported once.
    byName_[name] = id;
    return id;
}

// Decodes a sound at most once. With background set, the clip is returned while the worker may
// still be filling it, and later calls get that same clip whatever they ask for. A failed decode
// on the spot marks the sound broken, and from then on the result is null.
std::shared_ptr<const AudioClip> MixerAudioDevice::clip(SoundId id, bool background) {
    Sound& sound = sounds_[id - 1];
    if (sound.clip || sound.broken) return sound.clip;
    if (sound.statedFrames == 0) {
        // Without a stated length there is no room to decode into: the whole stream decodes here.
        if (std::optional<DecodedSound> decoded = OggDecoder::decode(*sound.bytes))
            sound.clip = std::make_shared<AudioClip>(*decoded);
    } else if (background) {
        sound.clip = std::make_shared<AudioClip>(sound.sampleRate, sound.statedFrames);
        decodeQueue_.add(sound.bytes, sound.clip, sound.path);
    } else {
        auto decoded = std::make_shared<AudioClip>(sound.sampleRate, sound.statedFrames);
        const std::atomic<bool> never{false};
        if (OggDecoder(*sound.bytes).decodeInto(*decoded, never)) sound.clip = std::move(decoded);
    }
    // The bytes serve one attempt. Either clip or broken is set from here on, so the check at the
    // top returns before they are needed again.
    sound.bytes.reset();
    if (!sound.clip) {
        sound.broken = true;
        debugOut("audio: cannot decode " + sound.path);
    }
    return sound.clip;
}

// Before decoding, the length comes from the stream's stated frames: 66150 frames at 44100 Hz give
// 1500 ms. A stream that states none reports 0 until it is decoded.
double MixerAudioDevice::soundLengthMs(SoundId id) const {
    if (!known(id)) return 0;
    const Sound& sound = sounds_[id - 1];
    if (sound.clip) return sound.clip->lengthMs();
    return sound.broken ? 0 : static_cast<double>(sound.statedFrames) * 1000.0 / sound.sampleRate;
}

bool MixerAudioDevice::decoded(SoundId id) const {
    return known(id) && sounds_[id - 1].clip && sounds_[id - 1].clip->complete();
}

SoundChannel MixerAudioDevice::play(SoundId sound, double startMs, double volume) {
    if (silent() || !known(sound)) return 0;
    // Decoding may take long, so it is done before the mixer is locked.
    std::shared_ptr<const AudioClip> decoded = clip(sound, false);
    if (!decoded) return 0;
    Lock lock(*this);
    return mixer_.play(std::move(decoded), startMs, static_cast<float>(volume));
}

// The loop decodes on the worker while the sound before it plays; the first sound too when it is the loop.
SoundChannel MixerAudioDevice::playThenLoop(SoundId sound, double startMs, double volume, SoundId loop) {
    if (silent() || !known(sound) || !known(loop)) return 0;
    std::shared_ptr<const AudioClip> loopClip = clip(loop, true);
    std::shared_ptr<const AudioClip> first = sound == loop ? loopClip : clip(sound, false);
    if (!first || !loopClip) return 0;
    Lock lock(*this);
    return mixer_.play(std::move(first), startMs, static_cast<float>(volume), std::move(loopClip));
}

void MixerAudioDevice::setVolume(SoundChannel channel, double volume) {
    Lock lock(*this);
    mixer_.setVolume(channel, static_cast<float>(volume));
}

void MixerAudioDevice::stop(SoundChannel channel) {
    Lock lock(*this);
    mixer_.stop(channel);
}

double MixerAudioDevice::positionMs(SoundChannel channel) const {
    Lock lock(*this);
    return mixer_.positionMs(channel);
}

double MixerAudioDevice::leftPeak(SoundChannel channel) const {
    Lock lock(*this);
    return mixer_.leftPeak(channel);
}

double MixerAudioDevice::rightPeak(SoundChannel channel) const {
    Lock lock(*this);
    return mixer_.rightPeak(channel);
}

void MixerAudioDevice::debugOut(const std::string& line) const {
    if (debug_) debug_(line);
}

void MixerAudioDevice::deliverEnds() {
    decodeQueue_.takeFailures(brokenStreams_);
    for (const std::string& path : brokenStreams_) debugOut("audio: " + path + " breaks off; it plays up to there");
    brokenStreams_.clear();
    for (;;) {
        // One end is taken per lock, and the lock is released before the listener runs, so the
        // listener can call play() or stop(), which lock the mixer themselves.
        SoundChannel ended = 0;
        {
            Lock lock(*this);
            ended = mixer_.takeEnd();
        }
        if (ended == 0) return;
        if (endListener_) endListener_(ended);
    }
}

}  // namespace platform
