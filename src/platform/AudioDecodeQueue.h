#pragma once
// Decodes sounds into clips on one worker thread, in the order they are asked for, so that a long sound can
// start playing while the rest of it is still being decoded.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioClip.h"

namespace platform {

class AudioDecodeQueue {
public:
    AudioDecodeQueue() = default;
    // Stops the decoding at its next piece and waits for the worker.
    ~AudioDecodeQueue();
    AudioDecodeQueue(const AudioDecodeQueue&) = delete;
    AudioDecodeQueue& operator=(const AudioDecodeQueue&) = delete;

    // Decodes `bytes` into `clip`, which has room for the stream's stated length, and closes it.
    void add(std::shared_ptr<const std::string> bytes, std::shared_ptr<AudioClip> clip, std::string name);
    // Moves the names of the sounds whose stream broke since the last call into `names`.
    void takeFailures(std::vector<std::string>& names);

private:
    struct Job {
        std::shared_ptr<const std::string> bytes;
        std::shared_ptr<AudioClip> clip;
        std::string name;
    };

    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::string> failures_;
    std::atomic<bool> failed_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace platform
