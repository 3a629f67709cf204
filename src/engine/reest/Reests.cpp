/*
 * Gives the three static registries their single definition and storage.
 */
#include "engine/reest/Reests.h"

namespace engine::reest {

Reest Reests::greest;
Reest Reests::oreest;
Reest Reests::sreest;

}  // namespace engine::reest
