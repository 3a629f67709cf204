#pragma once
// Web GET requests through libcurl on one worker thread. Answers wait in a queue until the host delivers
// them between display frames, so callbacks run on the thread of the frame loop.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Platform.h"

namespace platform {

struct CurlLibrary;

class CurlWebClient : public WebClient {
public:
    static constexpr long TIMEOUT_MS = 10000;
    // Answers are untrusted: a longer body fails the request.
    static constexpr size_t MAX_ANSWER_BYTES = 64 * 1024;

    // `endpoint` is empty or an http(s) address; `debug` takes the lines about failed requests.
    CurlWebClient(std::string endpoint, std::function<void(const std::string&)> debug);
    // Aborts the request under way; queued requests are dropped.
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::string recordsEndpoint() const override { return endpoint_; }
    // Only http and https addresses are sent.
    bool get(const std::string& url, std::function<void(const std::string& body)> answered) override;

    // Runs the callbacks of the answers that arrived. With waitForPending it first waits until every request
    // sent so far has ended, so that a run on a virtual clock sees each answer in the frame after its request.
    void deliverAnswers(bool waitForPending);

private:
    struct Request {
        long id;
        std::string url;
    };
    struct Result {
        long id;
        std::optional<std::string> body;
        std::string error;
    };

    void work();
    Result fetch(const Request& request);

    std::string endpoint_;
    std::function<void(const std::string&)> debug_;
    const CurlLibrary* curl_ = nullptr;  // loaded at the first request
    // Main thread only.
    std::map<long, std::function<void(const std::string&)>> callbacks_;
    long nextId_ = 1;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::deque<Request> queue_;
    std::vector<Result> results_;
    int pending_ = 0;
    // Also read by a transfer in progress, which it aborts.
    std::atomic<bool> stopping_ = false;

    std::thread worker_;
};

}  // namespace platform
