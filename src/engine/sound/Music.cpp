/*
 * Keeps one Record per intro and loop pair in records_, points current_ at the piece that should
 * be heard, and lists in fading_ the records whose volume is still moving. Starting, stopping and
 * volume changes set goals and join the fade list; fadeClock then moves the volumes and frees
 * channels that have gone quiet. A stopped piece fades out while its successor already plays, so
 * two may sound at once. current_ and fading_ are raw pointers into records_, so no record may be
 * erased while either still refers to it.
 */
#include "engine/sound/Music.h"

#include <algorithm>
#include <cmath>

#include "engine/MEngine.h"
#include "engine/MScene.h"
#include "engine/MStage.h"
#include "engine/sound/SoundVols.h"
#include "engine/sound/Sounder.h"
#include "engine/system/Helpers.h"

namespace engine::sound {

namespace {

platform::AudioDevice* audio() { return MEngine::hasHost() ? &MEngine::host().audio() : nullptr; }

}  // namespace

// The bar keeps pairs apart that would otherwise run together: 1 and 23 give 1|23, 12 and 3 give
// 12|3.
std::string Music::key(int32_t intro, int32_t loop) { return std::to_string(intro) + "|" + std::to_string(loop); }

const Music::Record* Music::record(int32_t intro, int32_t loop) {
    auto it = records_.find(key(intro, loop));
    return it == records_.end() ? nullptr : it->second.get();
}

// The scene's factor is not limited itself, so the product is clamped: 0.8 times 1.5 gives 1, not
// 1.2.
double Music::target() { return SoundVols::clampVolume(SoundVols::musVol * sceneMusVol_); }

void Music::playMusic(int32_t intro, int32_t loop) {
    std::unique_ptr<Record>& slot = records_[key(intro, loop)];
    if (!slot) {
        slot = std::make_unique<Record>();
        slot->introId = intro;
        slot->loopId = loop;
        slot->intro = Sounder::getSound(intro);
        slot->loop = Sounder::getSound(loop);
        slot->volume = SoundVols::musVol;
    }
    Record& rec = *slot;
    const bool wasCurrent = current_ == &rec;
    // stop() works on current_, so it must run before current_ moves to the new record.
    if (current_ && !wasCurrent) stop();
    rec.stoper = false;
    // While music is off the record is prepared but nothing is current; volSettingsChanged starts
    // the scene's pair once music is on again.
    if (!SoundVols::musON) {
        current_ = nullptr;
        return;
    }
    rec.targetVolume = target();
    // A pair without intro creeps in from 0.01, while an intro, or a piece that is already
    // current, starts at its target volume.
    rec.volume = rec.introId != 0 || wasCurrent ? rec.targetVolume : FADE_IN_START;
    current_ = &rec;
    playStep(rec);
}

// Music that has played to its end stays silent until its position is reset.
void Music::playStep(Record& rec) {
    // A record that is still fading out has kept its channel, so it skips the start and only joins
    // the fade.
    if (!rec.playing && !rec.positionInFinish) {
        release(rec);
        platform::AudioDevice* device = audio();
        if (!device) return;
        std::optional<platform::SoundId> sound;
        if (rec.positionInLoop || rec.introId == 0) {
            sound = rec.loop;
            rec.positionInLoop = true;
        } else {
            sound = rec.intro;
        }
        if (!sound) return;
        // With a loop, the channel goes on into it by itself, exact to the sample.
        rec.channel = rec.loop ? device->playThenLoop(*sound, rec.position, rec.volume, *rec.loop)
                               : device->play(*sound, rec.position, rec.volume);
        // Channel 0 means the start failed; playing stays false, so a later activate or volume
        // change tries again.
        if (rec.channel == 0) return;
        rec.playing = true;
    }
    joinFade(rec);
}

void Music::stop() {
    if (!current_) return;
    Record& rec = *current_;
    current_ = nullptr;
    rec.stoper = true;
    // An audible piece keeps its channel until fadeStep has brought the volume down; otherwise the
    // channel is released at once.
    if (rec.volume != 0 && !rec.positionInFinish) {
        joinFade(rec);
    } else {
        release(rec);
    }
}

void Music::setSceneMusVol(double v) {
    sceneMusVol_ = v;
    volSettingsChanged();
}

void Music::volSettingsChanged() {
    if (!current_) {
        if (MStage::currentScene) playMusic(MStage::currentScene->music_intro, MStage::currentScene->music_loop);
        return;
    }
    Record& rec = *current_;
    if (SoundVols::musON) {
        rec.targetVolume = target();
        if (rec.playing) {
            joinFade(rec);
        } else {
            playStep(rec);
        }
    } else if (rec.playing) {
        // Muting keeps current_, and fadeStep saves the position on release, so switching music on
        // again resumes the piece there.
        joinFade(rec);
    }
}

void Music::resetPosition(int32_t intro, int32_t loop) {
    auto it = records_.find(key(intro, loop));
    if (it == records_.end() || it->second->playing) return;
    Record& rec = *it->second;
    rec.position = 0;
    rec.positionInLoop = false;
    rec.positionInFinish = false;
    rec.volume = SoundVols::musVol;
}

void Music::deactivate() {
    if (!current_ || current_->channel == 0) return;
    // The position has to be read before release, which clears the channel; activate resumes from
    // it.
    if (platform::AudioDevice* device = audio()) current_->position = device->positionMs(current_->channel);
    release(*current_);
}

void Music::activate() {
    if (!current_ || current_->positionInFinish || current_->playing || !SoundVols::musON) return;
    current_->volume = current_->targetVolume;
    playStep(*current_);
}

double Music::getWaveLevel() {
    platform::AudioDevice* device = audio();
    if (!current_ || !current_->playing || !device) return 0;
    return device->leftPeak(current_->channel) + device->rightPeak(current_->channel);
}

double Music::currentPos() {
    platform::AudioDevice* device = audio();
    if (!current_ || current_->channel == 0 || !device) return 0;
    return device->positionMs(current_->channel);
}

double Music::outputLatencyMs() {
    platform::AudioDevice* device = audio();
    return device ? device->outputLatencyMs() : 0;
}

double Music::positionAgeMs() {
    platform::AudioDevice* device = audio();
    if (!current_ || current_->channel == 0 || !device) return 0;
    return std::min(device->positionAgeMs(), device->outputLatencyMs());
}

int32_t Music::getCurMusickId() {
    // The intro's ID is reported until the loop has begun.
    if (current_) return current_->positionInLoop ? current_->loopId : current_->introId;
    return MStage::currentScene ? MStage::currentScene->music_loop : 0;
}

void Music::fadeClock() {
    // The phase runs 0.4, 0.8, 1.2, so the first step falls on the third frame and carries 0.2
    // over.
    fadePhase_ += 0.4;
    if (fadePhase_ <= 1) return;
    fadePhase_ -= 1;
    // A step may take its record out of the list, so the list is walked from the back.
    for (size_t i = fading_.size(); i-- > 0;) {
        if (i < fading_.size()) fadeStep(*fading_[i]);
    }
}

void Music::fadeStep(Record& rec) {
    // Stopped, inactive or muted music heads for 0; under a dialog a target of 0.5 becomes 0.165.
    double goal = !rec.stoper && MEngine::active && SoundVols::musON ? rec.targetVolume : 0;
    if (MStage::modalDialog) goal *= DIALOG_FACTOR;
    if (std::abs(rec.volume - goal) < FADE_SNAP) {
        rec.volume = goal;
        // A settled record leaves the list, so a later change of goal has no effect on it until
        // something calls joinFade again.
        leaveFade(rec);
        if (rec.volume < RELEASE_BELOW && rec.channel != 0) {
            if (platform::AudioDevice* device = audio()) rec.position = device->positionMs(rec.channel);
            release(rec);
        }
    } else {
        rec.volume = system::stepTo(rec.volume, goal, FADE_STEP);
    }
    if (rec.channel != 0) {
        if (platform::AudioDevice* device = audio()) device->setVolume(rec.channel, rec.volume);
    }
}

void Music::onChannelEnd(platform::SoundChannel channel) {
    // Idle records hold channel 0, so a 0 would match the first of them.
    if (channel == 0) return;
    for (auto& entry : records_) {
        Record& rec = *entry.second;
        if (rec.channel != channel) continue;
        rec.position = 0;
        if (!rec.stoper && rec.loop) {
            // The channel has gone on into the loop.
            rec.positionInLoop = true;
            joinFade(rec);
            return;
        }
        release(rec);
        if (rec.stoper) {
            // A stopped piece whose sound ran out during the fade resumes at the start of its
            // loop, if the pair has one.
            rec.positionInLoop = rec.loopId != 0;
        } else if (rec.loopId == 0) {
            // Without a loop the piece is over; the flag keeps playStep and activate from
            // restarting it until resetPosition clears it.
            rec.positionInFinish = true;
            leaveFade(rec);
        } else {
            rec.positionInLoop = true;
            playStep(rec);
        }
        return;
    }
}

void Music::forgetAll() {
    // The channels are stopped while the records still exist, since their numbers are stored
    // nowhere else.
    for (auto& entry : records_) release(*entry.second);
    records_.clear();
    fading_.clear();
    current_ = nullptr;
}

void Music::joinFade(Record& rec) {
    // A record is listed once at most; a second entry would step its volume twice per fade step.
    if (std::find(fading_.begin(), fading_.end(), &rec) == fading_.end()) fading_.push_back(&rec);
}

void Music::leaveFade(Record& rec) { std::erase(fading_, &rec); }

void Music::release(Record& rec) {
    if (rec.channel != 0) {
        if (platform::AudioDevice* device = audio()) device->stop(rec.channel);
    }
    rec.channel = 0;
    rec.playing = false;
}

}  // namespace engine::sound
