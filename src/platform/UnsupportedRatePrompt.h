#pragma once
// The rating prompt of a device that has none.

#include "platform/Platform.h"

namespace platform {

class UnsupportedRatePrompt : public RatePrompt {
public:
    bool isSupported() const override { return false; }
    void create(const Setup&) override {}
    void incrementEvent() override {}
};

}  // namespace platform
