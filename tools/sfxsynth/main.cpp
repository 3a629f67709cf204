// sfxsynth: renders a sound effect recipe (see RecipeParser.h for the format) into a WAV file.
// Usage: sfxsynth RECIPE.sfx OUT.wav

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "RecipeError.h"
#include "RecipeParser.h"
#include "Synthesiser.h"
#include "WavWriter.h"

// Exits with 0 on success, 1 when an exception is caught and 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxsynth RECIPE.sfx OUT.wav\n");
        return 2;
    }
    std::string recipeFile = argv[1];
    try {
        // Binary mode hands the parser the file's bytes without newline translation.
        std::ifstream in(recipeFile, std::ios::binary);
        if (!in) throw sfxsynth::RecipeError(recipeFile, 0, "cannot read the recipe");
        std::ostringstream text;
        text << in.rdbuf();
        sfxsynth::Recipe recipe = sfxsynth::RecipeParser::parse(recipeFile, text.str());
        // Rendering finishes before write opens the output, so a recipe that fails to parse or
        // render leaves an existing output file untouched.
        sfxsynth::WavWriter::write(argv[2], sfxsynth::Synthesiser::render(recipe, recipeFile));
    } catch (const sfxsynth::RecipeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sfxsynth: %s\n", error.what());
        return 1;
    }
    return 0;
}
