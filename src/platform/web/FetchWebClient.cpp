/*
 * Starts GET requests with the page's fetch and holds each answer until deliverAnswers runs its
 * callback. A request's id ties the three steps together: get stores the callback under it, the
 * page returns it to ppFetchEnded, and ended queues the body or drops the callback.
 */
#include "platform/web/FetchWebClient.h"

#include <emscripten.h>

#include "platform/UrlOpener.h"

namespace platform {

namespace {

// The page calls back through a plain C function with no object, so this names the client it
// reaches; the newest one constructed takes over.
FetchWebClient* current = nullptr;

// The answer's text goes back through ppFetchEnded; an error status, a time-out, a refused connection or an
// answer past the bound end the request with a reason instead.
// clang-format off
EM_JS(void, pageFetch, (int id, const char* url, int timeoutMs, int maxBytes), {
    const address = UTF8ToString(url);
    const copy = (text) => {
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    };
    const end = (body, why) => {
        const text = body === null ? 0 : copy(body);
        const reason = copy(why);
        _ppFetchEnded(id, text, reason);
        if (text) _free(text);
        _free(reason);
    };
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    fetch(address, {signal : abort.signal, cache : 'no-store'})
        .then((answer) => {
            if (!answer.ok) throw new Error('status ' + answer.status);
            return answer.arrayBuffer();
        })
        .then((bytes) => {
            clearTimeout(timer);
            if (bytes.byteLength > maxBytes) return end(null, 'answer longer than ' + maxBytes + ' bytes');
            end(new TextDecoder().decode(bytes), "");
        })
        .catch((error) => {
            clearTimeout(timer);
            end(null, String(error && error.name === 'AbortError' ? 'timed out' : error));
        });
});
// clang-format on

}  // namespace

FetchWebClient::FetchWebClient(std::string endpoint, std::function<void(const std::string&)> debug)
    : endpoint_(std::move(endpoint)), debug_(std::move(debug)) {
    current = this;
}

FetchWebClient::~FetchWebClient() {
    // A newer client may have taken the place already and must keep it.
    if (current == this) current = nullptr;
}

bool FetchWebClient::get(const std::string& url, std::function<void(const std::string& body)> answered) {
    if (!UrlOpener::isWebUrl(url)) return false;
    const int id = nextId_++;
    callbacks_[id] = std::move(answered);
    // The timer stops only after the body is read, so the 10000 ms cover the whole transfer. A
    // body of exactly 65536 bytes passes and 65537 fails.
    pageFetch(id, url.c_str(), static_cast<int>(TIMEOUT_MS), static_cast<int>(MAX_ANSWER_BYTES));
    return true;
}

void FetchWebClient::ended(int id, const char* body, const char* why) {
    // An empty answer is a non-null pointer to "" and still counts as an answer. The text is
    // copied into the queue because the page frees it after this call.
    if (body) {
        answers_.emplace_back(id, body);
        return;
    }
    // A failed request never runs its callback; only the debug line tells of it.
    callbacks_.erase(id);
    debug_(std::string("web request failed: ") + why);
}

void FetchWebClient::deliverAnswers() {
    std::vector<std::pair<int, std::string>> arrived;
    // The swap leaves answers_ empty, so the loop walks a list that nothing else changes.
    arrived.swap(answers_);
    for (auto& [id, body] : arrived) {
        auto found = callbacks_.find(id);
        if (found == callbacks_.end()) continue;
        // Taken out of the map before the call, so the callback can start another get, which
        // inserts into callbacks_.
        auto answered = std::move(found->second);
        callbacks_.erase(found);
        answered(body);
    }
}

}  // namespace platform

// C linkage gives the name the script calls, and the keep-alive mark stops the linker from
// dropping a function that no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void ppFetchEnded(int id, const char* body, const char* why) {
    if (platform::current) platform::current->ended(id, body, why);
}
