#pragma once
// Runs a call path on its first tick, on the mobile build.

#include "engine/MDisplayObject.h"

namespace engine::triggers {

class TriggerIfMobile : public MDisplayObject {};

}  // namespace engine::triggers
