#include "platform/MixerAudioDevice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/FileIo.h"
#include "platform/OggDecoder.h"

namespace platform {

class MixerAudioDevice::Lock {
public:
    explicit Lock(const MixerAudioDevice& device) : device_(device) { device_.lockMixer(); }
    ~Lock() { device_.unlockMixer(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const MixerAudioDevice& device_;
};

MixerAudioDevice::MixerAudioDevice(std::string soundFolder, DebugOut debug)
    : soundFolder_(std::move(soundFolder)), debug_(std::move(debug)) {}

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
    std::string bytes;
    const std::string path = pathOf(name);
    if (!path.empty() && readWholeFile(path, bytes)) {
        if (std::optional<DecodedSound> sound = OggDecoder::decode(bytes)) {
            sounds_.push_back(std::make_shared<const DecodedSound>(std::move(*sound)));
            id = static_cast<SoundId>(sounds_.size());
        } else {
            debugOut("audio: cannot decode " + path);
        }
    }
    byName_[name] = id;
    return id;
}

double MixerAudioDevice::soundLengthMs(SoundId sound) const {
    return sound >= 1 && sound <= sounds_.size() ? sounds_[sound - 1]->lengthMs() : 0;
}

SoundChannel MixerAudioDevice::play(SoundId sound, double startMs, double volume) {
    if (silent() || sound < 1 || sound > sounds_.size()) return 0;
    Lock lock(*this);
    return mixer_.play(sounds_[sound - 1], startMs, static_cast<float>(volume));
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

void MixerAudioDevice::deliverEnds(const std::vector<SoundChannel>& ended) const {
    if (!endListener_) return;
    for (SoundChannel channel : ended) endListener_(channel);
}

}  // namespace platform
