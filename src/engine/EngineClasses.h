#pragma once

namespace engine {

// Registers every engine class the data can name; safe to call more than once.
void registerEngineClasses();

}  // namespace engine
