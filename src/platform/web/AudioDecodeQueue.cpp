// The browser build's decode queue: a page without threads decodes between display frames, a bounded piece
// each time the device collects its news (takeFailures), the sounds in the order they were asked for. The
// mixer plays what is ready and waits for nothing, so a long sound starts while the rest of it decodes.
#include "platform/AudioDecodeQueue.h"

#include <algorithm>
#include <map>

#include "platform/OggDecoder.h"

namespace platform {

namespace {

// About a third of a second of sound per display frame: several times faster than it plays, a few
// milliseconds of work.
constexpr size_t STEP_FRAMES = 16384;

// The decoder of each queue's first job, kept from one step to the next.
std::map<const AudioDecodeQueue*, std::unique_ptr<OggDecoder>>& decoders() {
    static std::map<const AudioDecodeQueue*, std::unique_ptr<OggDecoder>> open;
    return open;
}

}  // namespace

AudioDecodeQueue::~AudioDecodeQueue() {
    decoders().erase(this);
    for (Job& job : jobs_) job.clip->close();
}

void AudioDecodeQueue::add(std::shared_ptr<const std::string> bytes, std::shared_ptr<AudioClip> clip,
                           std::string name) {
    jobs_.push_back({std::move(bytes), std::move(clip), std::move(name)});
}

void AudioDecodeQueue::takeFailures(std::vector<std::string>& names) {
    run();
    for (std::string& name : failures_) names.push_back(std::move(name));
    failures_.clear();
}

// One step: up to STEP_FRAMES frames of the first sound still decoding.
void AudioDecodeQueue::run() {
    size_t budget = STEP_FRAMES;
    while (budget > 0 && !jobs_.empty()) {
        Job& job = jobs_.front();
        std::unique_ptr<OggDecoder>& decoder = decoders()[this];
        if (!decoder) decoder = std::make_unique<OggDecoder>(*job.bytes);
        AudioClip& clip = *job.clip;
        size_t ready = clip.readyFrames();
        long frames = 0;
        while (budget > 0 && ready < clip.capacity()) {
            frames = decoder->read(clip.frameData(ready), std::min(budget, clip.capacity() - ready));
            if (frames <= 0) break;
            ready += static_cast<size_t>(frames);
            budget -= static_cast<size_t>(frames);
            clip.publish(ready);
        }
        if (frames > 0 && ready < clip.capacity()) return;
        clip.close();
        if (frames < 0) failures_.push_back(std::move(job.name));
        decoder.reset();
        jobs_.pop_front();
    }
}

}  // namespace platform
