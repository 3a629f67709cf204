#pragma once
// Picture bounds held in memory, for tests that need pictures of given sizes.

#include <map>
#include <string>

#include "platform/Platform.h"

namespace platform {

class StaticPictureSource : public PictureSource {
public:
    void set(const std::string& name, const PictureBounds& bounds) { pictures_[name] = bounds; }
    std::optional<PictureBounds> bounds(const std::string& name) const override {
        auto it = pictures_.find(name);
        if (it == pictures_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, PictureBounds> pictures_;
};

}  // namespace platform
