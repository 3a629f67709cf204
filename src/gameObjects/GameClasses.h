#pragma once

namespace gameObjects {

// Registers every game class the data can name, after the engine's; safe to call more than once.
void registerGameClasses();

}  // namespace gameObjects
