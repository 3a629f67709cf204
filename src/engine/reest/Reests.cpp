/*
 * Holds the single definition of the state behind the three registries.
 */
#include "engine/reest/Reests.h"

namespace engine::reest {

Reests::State Reests::classState;

}  // namespace engine::reest
