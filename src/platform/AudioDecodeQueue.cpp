/*
 * Passes jobs from callers to one worker thread through a deque guarded by mutex_. The worker
 * decodes with the lock released, so add() does not wait for a decode, and it collects the names
 * of failed streams for takeFailures(). Setting stop_ ends both the waiting and the decoding.
 */
#include "platform/AudioDecodeQueue.h"

#include "platform/OggDecoder.h"

namespace platform {

AudioDecodeQueue::~AudioDecodeQueue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker that has just tested the condition cannot go to sleep
        // and miss the wake-up.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Clips that never decode must not keep a waiter waiting.
    for (Job& job : jobs_) job.clip->close();
}

void AudioDecodeQueue::add(std::shared_ptr<const std::string> bytes, std::shared_ptr<AudioClip> clip, std::string name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({std::move(bytes), std::move(clip), std::move(name)});
        // The worker starts with the first job, so a device that never streams has no thread.
        if (!worker_.joinable()) worker_ = std::thread(&AudioDecodeQueue::run, this);
    }
    wake_.notify_one();
}

void AudioDecodeQueue::takeFailures(std::vector<std::string>& names) {
    if (!failed_.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::string& name : failures_) names.push_back(std::move(name));
    failures_.clear();
    failed_ = false;
}

void AudioDecodeQueue::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        OggDecoder decoder(*job.bytes);
        // Decoding cut short by stop_ is not a broken stream, so its name is not recorded.
        if (decoder.decodeInto(*job.clip, stop_) || stop_) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        failures_.push_back(std::move(job.name));
        failed_ = true;
    }
}

}  // namespace platform
