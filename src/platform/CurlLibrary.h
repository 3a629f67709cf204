#pragma once
// libcurl, loaded at the first web request instead of with the program: linked in, it and the libraries it
// needs (TLS, Kerberos, LDAP, ...) would be loaded and relocated at every start, and every library loaded
// after them (the GL driver) would look its symbols up past them.

#include <curl/curl.h>

#include <string>

namespace platform {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;

    // Loaded once and kept; null when the library or one of its functions is missing, with the reason in
    // `error`. Not thread-safe: called before any worker uses it.
    static const CurlLibrary* load(std::string& error);
};

}  // namespace platform
