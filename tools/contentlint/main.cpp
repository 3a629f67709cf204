// contentlint: checks the game's data files and the names its sources look up in them.
// Prints one line per finding and a summary; exits 1 on any finding, 2 on bad usage, 0 when clean.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "contentlint/ContentLint.h"
#include "platform/FileIo.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* USAGE = "usage: contentlint --data-dir DIR --source-dir DIR\n";

// Gives back exit code 2 so that a caller can report and return in one statement. Unreadable
// directories and sources end here too, not only bad arguments.
int badUsage(const std::string& problem) {
    std::fprintf(stderr, "contentlint: %s\n%s", problem.c_str(), USAGE);
    return 2;
}

// The comparison is case-sensitive and covers just these three extensions, so "A.CPP" or "a.cc" is
// passed over.
bool isSourceFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".hpp";
}

// The source files under dir in path order, named relative to dir; false when the tree cannot be read.
bool readSources(const fs::path& dir, std::vector<contentlint::SourceText>& sources) {
    std::vector<fs::path> paths;
    std::error_code error;
    // With an error code, a failed step ends the walk without throwing, so the error has to be
    // looked at once more after the loop to tell a broken walk from a finished one.
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file() && isSourceFile(it->path())) paths.push_back(it->path());
    if (error) return false;
    // Directory iteration has no specified order; sorting hands the sources over in the same order
    // on every run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        // With dir "game/src", the file "game/src/ui/Menu.cpp" is named "ui/Menu.cpp", with
        // forward slashes on every platform.
        contentlint::SourceText source{path.lexically_relative(dir).generic_string(), {}};
        if (!platform::readWholeFile(path.string(), source.text)) return false;
        sources.push_back(std::move(source));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string sourceDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        // An option in last place has no value and falls through to the usage error. The value is
        // taken as it stands, even if it starts with dashes, and a repeated option overrides the
        // earlier one.
        if ((arg == "--data-dir" || arg == "--source-dir") && i + 1 < argc)
            (arg == "--data-dir" ? dataDir : sourceDir) = argv[++i];
        else
            return badUsage("unexpected argument \"" + arg + "\"");
    }
    if (dataDir.empty() || sourceDir.empty()) return badUsage("both --data-dir and --source-dir are needed");
    std::error_code error;
    if (!fs::is_directory(dataDir, error)) return badUsage("no directory " + dataDir);
    if (!fs::is_directory(sourceDir, error)) return badUsage("no directory " + sourceDir);

    std::map<std::string, std::string> data;
    for (const std::string& name : contentlint::ContentLint::dataFileNames()) {
        std::string text;
        // A data file that cannot be read is left out of the map, which the checker takes as a
        // missing file. An unreadable source file, in contrast, stops the whole run.
        if (platform::readWholeFile((fs::path(dataDir) / name).string(), text)) data[name] = std::move(text);
    }
    std::vector<contentlint::SourceText> sources;
    if (!readSources(sourceDir, sources)) return badUsage("cannot read the sources under " + sourceDir);
    // Counted here because the vector is moved into the checker before the summary is printed.
    const size_t sourceCount = sources.size();

    const std::vector<contentlint::Finding> findings =
        contentlint::ContentLint(std::move(data), std::move(sources)).run();
    for (const contentlint::Finding& f : findings) {
        if (f.nodePath.empty())
            std::printf("%s: %s\n", f.file.c_str(), f.message.c_str());
        else
            std::printf("%s: %s: %s\n", f.file.c_str(), f.nodePath.c_str(), f.message.c_str());
    }
    std::printf("contentlint: %zu finding%s in %zu data files and %zu source files\n", findings.size(),
                findings.size() == 1 ? "" : "s", contentlint::ContentLint::dataFileNames().size(), sourceCount);
    return findings.empty() ? 0 : 1;
}
