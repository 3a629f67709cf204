#pragma once

namespace gameObjects {

// Registers every game class the data can name, after the engine's; safe to call more than once.
void registerGameClasses();

// Starts every game class's class-wide state afresh, as a process starts it: nothing of an earlier game or test
// is left. Objects in the display tree are the caller's to drop first.
void resetAllState();

}  // namespace gameObjects
