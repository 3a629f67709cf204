#pragma once
// Checks the game's data files against each other and against the registered classes, and the names that
// the code looks up in them, by loading everything through the engine's own readers.

#include <map>
#include <string>
#include <vector>

namespace contentlint {

// One inconsistency: the file, the node within it (entry name, then child names or indexes; for a source
// file "line N"; empty for the file as a whole) and what is wrong.
struct Finding {
    std::string file;
    std::string nodePath;
    std::string message;

    bool operator==(const Finding&) const = default;
};

// A source file of the game: its path as reported, and its text.
struct SourceText {
    std::string path;
    std::string text;
};

class ContentLint {
public:
    // The data files the game reads, by the names the findings give them.
    static const std::vector<std::string>& dataFileNames();

    // dataFiles maps a name of dataFileNames() to the file's text; a name without text is a missing file.
    ContentLint(std::map<std::string, std::string> dataFiles, std::vector<SourceText> sources);

    // Loads the data into the engine's registries, field-type table and libraries (replacing whatever they
    // held) and gives every finding, in file order.
    std::vector<Finding> run();

private:
    std::map<std::string, std::string> dataFiles_;
    std::vector<SourceText> sources_;
};

}  // namespace contentlint
