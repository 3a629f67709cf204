/*
 * Binds the libcurl functions at run time, so the program starts without the library. The first
 * load opens it and looks up each function by name. Success or failure is kept in function
 * statics, and later calls repeat that outcome without another attempt.
 */
#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

constexpr const char* LIBRARY = "libcurl.so.4";

// Only the first missing name is recorded, because a later failure finds `error` already filled.
template <typename Fn>
bool find(void* library, const char* name, Fn& function, std::string& error) {
    function = reinterpret_cast<Fn>(dlsym(library, name));
    if (!function && error.empty()) error = std::string(LIBRARY) + " has no " + name;
    return function != nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::load(std::string& error) {
    static std::optional<CurlLibrary> loaded;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (void* library = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
            CurlLibrary curl;
            bool all = find(library, "curl_global_init", curl.global_init, failure);
            // The lookup stands left of &&, so it runs even when an earlier one failed.
            all = find(library, "curl_global_cleanup", curl.global_cleanup, failure) && all;
            all = find(library, "curl_easy_init", curl.easy_init, failure) && all;
            all = find(library, "curl_easy_setopt", curl.easy_setopt, failure) && all;
            all = find(library, "curl_easy_perform", curl.easy_perform, failure) && all;
            all = find(library, "curl_easy_getinfo", curl.easy_getinfo, failure) && all;
            all = find(library, "curl_easy_cleanup", curl.easy_cleanup, failure) && all;
            all = find(library, "curl_easy_strerror", curl.easy_strerror, failure) && all;
            // The library handle is never closed, which keeps the copied function pointers valid
            // until the program ends.
            if (all) loaded = curl;
        } else {
            const char* reason = dlerror();
            failure = std::string(LIBRARY) + " cannot be loaded" + (reason ? std::string(": ") + reason : "");
        }
    }
    error = failure;
    return loaded ? &*loaded : nullptr;
}

}  // namespace platform
