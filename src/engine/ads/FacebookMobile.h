#pragma once
// Social sharing, which this game does not offer: both operations do nothing.

#include <string>

namespace engine::ads {

class FacebookMobile {
public:
    FacebookMobile() = delete;

    static void init(const std::string&) {}
    static void facebookShareDialog(const std::string&, const std::string&, const std::string&, const std::string&) {}
};

}  // namespace engine::ads
