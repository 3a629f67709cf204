/*
 * The constructor binds a listening socket and starts one worker thread, which polls for
 * connections and handles them one at a time. From a GET request the worker takes the target,
 * decodes it, files it as a request or as a rejected target, and then replies. Decoding undoes the
 * reordering, then the Base64, then splits the body at its separators. A mutex guards the two
 * result lists shared with the test's thread, and the destructor joins the worker before it closes
 * the socket.
 */
#pragma once
// A records service for tests: a small HTTP server on the loopback interface that decodes each request as
// the service must and answers with a fixed text. It serves a bounded number of requests, reads a bounded
// request, and stops by itself after its lifetime (or with the object). Self-contained, so that the
// scenario tests, which do not link the game, use it too.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class RecordsPeer {
public:
    struct Request {
        std::string target;
        std::string name, score, gameID;
        // The length prefix equals the body's length in UTF-16 code units.
        bool lengthMatches = false;
    };

    static constexpr size_t MAX_REQUEST_BYTES = 16 * 1024;
    static constexpr int MAX_CONNECTIONS = 64;

    explicit RecordsPeer(std::string answer, int status = 200,
                         std::chrono::milliseconds lifetime = std::chrono::seconds(60))
        : answer_(std::move(answer)), status_(status), deadline_(std::chrono::steady_clock::now() + lifetime) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("records peer: no socket");
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so several peers can run at once; getsockname
        // reads the number back for url().
        address.sin_port = 0;
        // The destructor does not run for an object whose constructor throws, so the socket is
        // closed here by hand.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0) {
            ::close(listener_);
            throw std::runtime_error("records peer: cannot listen on the loopback interface");
        }
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        worker_ = std::thread([this] { serve(); });
    }
    ~RecordsPeer() {
        // An idle worker sees the flag after at most one 50 ms poll, a busy one after its current
        // connection. Closing the listener before the join would leave the worker polling a closed
        // descriptor.
        stop_ = true;
        worker_.join();
        ::close(listener_);
    }
    RecordsPeer(const RecordsPeer&) = delete;
    RecordsPeer& operator=(const RecordsPeer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Targets that did not decode as a records request.
    std::vector<std::string> rejected() const {
        std::lock_guard lock(mutex_);
        return rejected_;
    }

    // A loopback address where nothing listens.
    static std::string deadUrl() {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(s);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }

    // The request a target carries: "/hiscores/?r=" and the reordered Base64 of the length-prefixed body
    // RS "l" RS name RS "name" RS score RS "score" RS gameID RS "gameID".
    static std::optional<Request> decode(const std::string& target) {
        static const std::string path = "/hiscores/?r=";
        // compare clamps to the target's length, so a short target is unequal rather than out of
        // range, and the substr below starts within the text.
        if (target.compare(0, path.size(), path) != 0) return std::nullopt;
        const std::optional<std::string> text = base64(unreorder(target.substr(path.size())));
        if (!text) return std::nullopt;
        size_t digits = 0;
        while (digits < text->size() && (*text)[digits] >= '0' && (*text)[digits] <= '9') ++digits;
        // Nine digits at most keep the number below 2^32, so the stoul below cannot overflow even
        // where unsigned long has 32 bits.
        if (digits == 0 || digits > 9) return std::nullopt;
        const std::string body = text->substr(digits);
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t at; (at = body.find('\x1e', start)) != std::string::npos; start = at + 1)
            parts.push_back(body.substr(start, at - start));
        parts.push_back(body.substr(start));
        // Seven separators give eight parts, the first one empty because the body starts with a
        // separator. A field that itself contains a separator makes more parts and is rejected.
        if (parts.size() != 8 || !parts[0].empty() || parts[1] != "l" || parts[3] != "name" || parts[5] != "score" ||
            parts[7] != "gameID")
            return std::nullopt;
        Request request;
        request.target = target;
        request.name = parts[2];
        request.score = parts[4];
        request.gameID = parts[6];
        // A wrong length does not reject the request; it is left for the test to check. With an
        // empty name, an empty score and the gameID "tk-1" the body has 7 separators and 20 other
        // characters, so the prefix must be 27.
        request.lengthMatches = std::stoul(text->substr(0, digits)) == utf16Length(body);
        return request;
    }

private:
    // The reordering undone: the reversed tail goes back to the end, each block's halves back in order.
    static std::string unreorder(const std::string& sent) {
        const size_t length = sent.size();
        // With 10 characters, half is 4 and tail is 2: "ab0123wxyz" becomes "wxyz0123" and then
        // "ba". Text that base64() accepts has a length divisible by 4, which makes half 2 and the
        // tail empty, so "cdab" becomes "abcd".
        const size_t half = 2 + length % 4;
        const size_t tail = length % (2 * half);
        std::string original;
        for (size_t start = tail; start + 2 * half <= length; start += 2 * half)
            original += sent.substr(start + half, half) + sent.substr(start, half);
        std::string end = sent.substr(0, tail);
        std::reverse(end.begin(), end.end());
        return original + end;
    }
    static std::optional<std::string> base64(const std::string& text) {
        static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        if (text.size() % 4 != 0) return std::nullopt;
        std::string out;
        for (size_t i = 0; i < text.size(); i += 4) {
            uint32_t group = 0;
            int pads = 0;
            for (size_t j = 0; j < 4; ++j) {
                const char c = text[i + j];
                size_t value = 0;
                // Padding is accepted in the last two places of the final group, and nothing but
                // padding may follow it. "TQ==" puts 19 and 16 into the top bits; its two pads
                // drop the last two bytes and leave "M".
                if (c == '=' && i + 4 == text.size() && j >= 2) ++pads;
                else if (pads > 0 || (value = alphabet.find(c)) == std::string::npos) return std::nullopt;
                group = group << 6 | static_cast<uint32_t>(value);
            }
            out += static_cast<char>(group >> 16);
            if (pads < 2) out += static_cast<char>(group >> 8 & 0xff);
            if (pads < 1) out += static_cast<char>(group & 0xff);
        }
        return out;
    }
    // Expects well-formed UTF-8: the bytes C3 A9 count as 1 unit, and F0 9F 98 80 count as 2.
    static size_t utf16Length(const std::string& utf8) {
        size_t units = 0;
        for (unsigned char c : utf8) {
            if ((c & 0xC0) != 0x80) ++units;  // a lead byte starts a code point
            if ((c & 0xF8) == 0xF0) ++units;  // four-byte sequences need a surrogate pair
        }
        return units;
    }

    void serve() {
        for (int served = 0; served < MAX_CONNECTIONS && !stop_ && std::chrono::steady_clock::now() < deadline_;) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            ++served;
            answer(connection);
            ::close(connection);
        }
    }
    void answer(int connection) {
        timeval wait{2, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        std::string request;
        char buffer[2048];
        // The whole text is searched after a read, so a blank line split across two reads is
        // found. A read that waits longer than 2 seconds, fails or meets the end of the stream
        // drops the connection without a reply.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < MAX_REQUEST_BYTES) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        // Without a space in the text, space is npos and space + 1 wraps to 0, so second is npos
        // too and the request is dropped.
        const size_t space = request.find(' ');
        const size_t second = request.find(' ', space + 1);
        if (request.compare(0, 4, "GET ") != 0 || second == std::string::npos) return;
        const std::string target = request.substr(space + 1, second - space - 1);
        {
            // Filed before the reply goes out, so a client that has its answer can already find
            // its request here. A rejected target gets the same reply.
            std::lock_guard lock(mutex_);
            if (std::optional<Request> decoded = decode(target)) requests_.push_back(*decoded);
            else rejected_.push_back(target);
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Records\r\nContent-Type: text/plain; " +
                                  "charset=utf-8\r\nContent-Length: " + std::to_string(answer_.size()) +
                                  "\r\nConnection: close\r\n\r\n" + answer_;
        // send may take just a part of the text, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE, which would end the test process.
        for (size_t sent = 0; sent < reply.size();) {
            const ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    std::string answer_;
    int status_;
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<std::string> rejected_;
    std::thread worker_;
};

}  // namespace testing_support
