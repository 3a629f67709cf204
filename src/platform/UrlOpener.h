#pragma once

#include <string>

namespace platform {

// Opens web pages in the desktop's browser.
class UrlOpener {
public:
    // Only http and https addresses without spaces or control characters are opened.
    static bool isWebUrl(const std::string& url);
    // Spawns `xdg-open URL` with an argument vector (no shell); false when the URL is refused
    // or the program cannot be started.
    static bool open(const std::string& url);
};

}  // namespace platform
