/*
 * Sends web requests from one worker thread and hands the answers back to the thread that asks for
 * them. get files the callback under a new id and queues the request, the worker turns it into a
 * result, and deliverAnswers matches the result to its callback by id. Queue, results and pending
 * count are shared under the mutex, while callbacks stay with the calling thread. The worker
 * starts with the first request that finds libcurl.
 */
#include "platform/CurlWebClient.h"

#include <utility>

#include "platform/CurlLibrary.h"
#include "platform/UrlOpener.h"

namespace platform {

namespace {

struct Transfer {
    std::string body;
    bool tooLong = false;
    const std::atomic<bool>* stopping;
};

// Any return value other than the bytes offered makes libcurl end the transfer. With a limit of
// 65536, a chunk of 6000 after 60000 bytes is refused, while a body of exactly 65536 passes.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.body.size() + bytes > CurlWebClient::MAX_ANSWER_BYTES) {
        transfer.tooLong = true;
        return 0;  // aborts the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// Aborts the transfer when the client is being destroyed.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

}  // namespace

CurlWebClient::CurlWebClient(std::string endpoint, std::function<void(const std::string&)> debug)
    : endpoint_(std::move(endpoint)), debug_(std::move(debug)) {}

CurlWebClient::~CurlWebClient() {
    {
        // Taken although the flag is atomic: otherwise the worker could test the flag, miss the
        // notify and then sleep forever, hanging the join.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Without a worker global_init never ran, so there is nothing to clean up and curl_ may be
    // null.
    if (!worker_.joinable()) return;
    worker_.join();
    curl_->global_cleanup();
}

bool CurlWebClient::get(const std::string& url, std::function<void(const std::string&)> answered) {
    if (!UrlOpener::isWebUrl(url)) return false;
    if (!worker_.joinable()) {
        std::string error;
        curl_ = CurlLibrary::load(error);
        if (!curl_) {
            debug_("web request not sent: " + error);
            return false;
        }
        // Not thread-safe in libcurl, so done here before the worker exists.
        curl_->global_init(CURL_GLOBAL_DEFAULT);
        worker_ = std::thread([this] { work(); });
    }
    const long id = nextId_++;
    // Needs no lock, as the worker only ever sees the id.
    callbacks_[id] = std::move(answered);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Request{id, url});
        ++pending_;
    }
    wake_.notify_one();
    return true;
}

void CurlWebClient::deliverAnswers(bool waitForPending) {
    std::vector<Result> arrived;
    {
        std::unique_lock lock(mutex_);
        // pending_ counts queued requests and the one being fetched, so zero means that each has
        // left its result.
        if (waitForPending) ended_.wait(lock, [this] { return pending_ == 0; });
        // Taken out under the lock and run without it: a callback may call get, which locks the
        // same mutex.
        arrived.swap(results_);
    }
    for (Result& result : arrived) {
        auto it = callbacks_.find(result.id);
        if (it == callbacks_.end()) continue;
        std::function<void(const std::string&)> answered = std::move(it->second);
        callbacks_.erase(it);
        // An empty body is still an answer; a failed request only reaches the debug output, and
        // its callback is dropped uncalled.
        if (result.body) answered(*result.body);
        else debug_("web request failed: " + result.error);
    }
}

void CurlWebClient::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Request request = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked during the transfer, so get and deliverAnswers need not wait for the network.
        lock.unlock();
        Result result = fetch(request);
        lock.lock();
        results_.push_back(std::move(result));
        // Lowered under the same lock that adds the result, so a waiter that sees zero also finds
        // the answer.
        --pending_;
        ended_.notify_all();
    }
}

CurlWebClient::Result CurlWebClient::fetch(const Request& request) {
    Result result{request.id, std::nullopt, {}};
    CURL* curl = curl_->easy_init();
    if (!curl) {
        result.error = "libcurl could not start a transfer";
        return result;
    }
    Transfer transfer{{}, false, &stopping_};
    curl_->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(curl, CURLOPT_TIMEOUT_MS, TIMEOUT_MS);
    curl_->easy_setopt(curl, CURLOPT_USERAGENT, "pinata-pummel/" PP_VERSION);
    curl_->easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only when this is switched off.
    curl_->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_->easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode code = curl_->easy_perform(curl);
    long status = 0;
    curl_->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_->easy_cleanup(curl);

    // Checked first, because the abort in collect also sets a libcurl error code whose general
    // text would hide the reason. Redirects are not followed by default, so a 301 ends as an error
    // by status.
    if (transfer.tooLong) result.error = "answer longer than " + std::to_string(MAX_ANSWER_BYTES) + " bytes";
    else if (code != CURLE_OK) result.error = curl_->easy_strerror(code);
    else if (status < 200 || status > 299) result.error = "status " + std::to_string(status);
    else result.body = std::move(transfer.body);
    return result;
}

}  // namespace platform
