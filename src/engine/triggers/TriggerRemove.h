#pragma once
// Runs a call path when the subtree it stands in is disposed.

#include "engine/MDisplayObject.h"

namespace engine::triggers {

class TriggerRemove : public MDisplayObject {};

}  // namespace engine::triggers
