/*
 * Plays short effects by sound ID, with one channel per ID, and advances the sound side once per
 * frame. The sound registry must be filled before the first initAllSounds, which sizes the cache
 * from it. From then on onFrame loads one entry a frame, and snd gets its sound through getSound,
 * which loads an entry not yet tried. snd and stop pass the same gate, mayPlay.
 */
#include "engine/sound/Sounder.h"

#include "engine/MEngine.h"
#include "engine/reest/Reests.h"
#include "engine/sound/Music.h"
#include "engine/sound/SoundVols.h"

namespace engine::sound {

void Sounder::onFrame() {
    Music::fadeClock();
    ++frame_;
    // One sound of the registry a frame is made ready, from the first frames on, so that play never loads one.
    if (initialised_ && preloaded_ + 1 < cache_.size()) getSound(static_cast<int32_t>(++preloaded_));
}

void Sounder::initAllSounds() {
    if (initialised_) {
        cache_.assign(cache_.size(), std::nullopt);
        preloaded_ = 0;
        Music::forgetAll();
        return;
    }
    cache_.assign(reest::Reests::sreest.items.size(), std::nullopt);
    preloaded_ = 0;
    SoundVols::loadSettings();
    if (MEngine::hasHost()) MEngine::host().audio().setEndListener(&Music::onChannelEnd);
    initialised_ = true;
}

std::optional<platform::SoundId> Sounder::getSound(int32_t id) {
    if (id <= 0 || static_cast<size_t>(id) >= cache_.size() || !MEngine::hasHost()) return std::nullopt;
    auto& slot = cache_[static_cast<size_t>(id)];
    if (!slot) {
        const reest::GreestRecord* record = reest::Reests::sreest.getItemByID(id);
        const auto* sound = record ? std::get_if<reest::Sound>(&record->c) : nullptr;
        // A failed load is stored as an inner none, so the slot counts as tried and is not loaded
        // again.
        slot = sound ? MEngine::host().audio().loadSound(sound->name) : std::nullopt;
    }
    return *slot;
}

bool Sounder::mayPlay(int32_t id) {
    // The ID range is tested first because it guards the index into nextStartFrame_.
    return id > 0 && id <= MAX_EFFECT_ID && initialised_ && MEngine::hasHost() && SoundVols::fxVol > 0.01 && SoundVols::fxON &&
           frame_ >= nextStartFrame_[static_cast<size_t>(id)];
}

void Sounder::snd(int32_t id, double vol) {
    if (!mayPlay(id)) return;
    const auto i = static_cast<size_t>(id);
    // A start on frame 10 blocks the ID for frames 10 and 11; frame 12 may start it again.
    nextStartFrame_[i] = frame_ + 2;
    platform::AudioDevice& audio = MEngine::host().audio();
    if (lastChannel_[i] != 0) audio.stop(lastChannel_[i]);
    lastChannel_[i] = 0;
    if (std::optional<platform::SoundId> sound = getSound(id))
        lastChannel_[i] = audio.play(*sound, 0, SoundVols::fxVol * vol);
}

void Sounder::stop(int32_t id) {
    if (!mayPlay(id)) return;
    const auto i = static_cast<size_t>(id);
    if (lastChannel_[i] != 0) MEngine::host().audio().stop(lastChannel_[i]);
    lastChannel_[i] = 0;
}

}  // namespace engine::sound
