#pragma once
// Web GET requests through the browser's fetch. Answers wait in a queue until the host delivers them between
// display frames, as the desktop's do; the same bounds hold (time-out, answer size, only http(s)).

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class FetchWebClient : public WebClient {
public:
    static constexpr long TIMEOUT_MS = 10000;
    static constexpr size_t MAX_ANSWER_BYTES = 64 * 1024;

    FetchWebClient(std::string endpoint, std::function<void(const std::string&)> debug);
    // Answers that arrive later find no client and are dropped.
    ~FetchWebClient() override;
    FetchWebClient(const FetchWebClient&) = delete;
    FetchWebClient& operator=(const FetchWebClient&) = delete;

    std::string recordsEndpoint() const override { return endpoint_; }
    bool get(const std::string& url, std::function<void(const std::string& body)> answered) override;

    // Runs the callbacks of the answers that arrived.
    void deliverAnswers();

    // Called by the page when a request ends: `body` is null for a request that failed on the way, with `why`.
    void ended(int id, const char* body, const char* why);

private:
    std::string endpoint_;
    std::function<void(const std::string&)> debug_;
    int nextId_ = 1;
    std::map<int, std::function<void(const std::string&)>> callbacks_;
    std::vector<std::pair<int, std::string>> answers_;
};

}  // namespace platform
