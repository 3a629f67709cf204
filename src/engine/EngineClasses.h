#pragma once

namespace engine {

// Registers every engine class the data can name; safe to call more than once.
void registerEngineClasses();

// Puts every engine class's class-wide state back to its defaults, one-time guards included, as a fresh process
// has it. Objects from the pools stay where they are: they are never deleted while the program runs.
void resetAllState();

}  // namespace engine
