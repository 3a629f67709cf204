#pragma once
// A fault in a recipe, reported as `file:line: what is wrong`.

#include <stdexcept>
#include <string>

namespace sfxsynth {

class RecipeError : public std::runtime_error {
public:
    RecipeError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what) {}
};

}  // namespace sfxsynth
