// picbake: bakes SVG pictures into PNG frames at scale 1 and 2 and a JSON description per picture.
// Usage: picbake --out FOLDER FILE.svg...

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "PictureBaker.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: picbake --out FOLDER FILE.svg...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outputFolder;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--out" && i + 1 < argc) {
            outputFolder = argv[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            return usage();
        } else {
            files.push_back(argument);
        }
    }
    if (outputFolder.empty() || files.empty()) return usage();

    // Each file is baked whole on one thread; errors are printed afterwards in the order of the files.
    std::vector<std::string> errors(files.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < files.size(); i = next++) {
            try {
                picbake::PictureBaker::bake(files[i], outputFolder);
            } catch (const std::exception& error) {
                errors[i] = error.what();
            }
        }
    };
    size_t threadCount = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, files.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < threadCount; ++t) threads.emplace_back(worker);
    for (std::thread& thread : threads) thread.join();

    int status = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (errors[i].empty()) continue;
        std::fprintf(stderr, "picbake: %s: %s\n", files[i].c_str(), errors[i].c_str());
        status = 1;
    }
    return status;
}
