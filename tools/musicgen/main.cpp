// musicgen: turns note data into a MIDI file for FluidSynth, and cuts FluidSynth's render into the final sound.
// Usage: musicgen midi NOTES OUT.mid
//        musicgen finish NOTES RAW.wav OUT.wav

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#include "musicgen/Finisher.h"
#include "musicgen/MidiWriter.h"
#include "musicgen/NotesParser.h"
#include "musicgen/WavFile.h"

namespace {

// Exit code 2 marks a wrong command line, apart from the 1 that main returns when the work itself
// fails.
int usage() {
    std::fprintf(stderr, "usage: musicgen midi NOTES OUT.mid\n       musicgen finish NOTES RAW.wav OUT.wav\n");
    return 2;
}

musicgen::Piece readPiece(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return musicgen::NotesParser::parse(text);
    } catch (const musicgen::NotesError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

void writeMidi(const std::string& notes, const std::string& output) {
    // The bytes are complete before the output is opened, so a fault in the notes leaves an
    // existing output file untouched.
    const std::vector<uint8_t> bytes = musicgen::MidiWriter::write(readPiece(notes));
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in its fail state, so it is caught here as well.
    if (!out) throw std::runtime_error("cannot write " + output);
}

void finish(const std::string& notes, const std::string& raw, const std::string& output) {
    const musicgen::Piece piece = readPiece(notes);
    musicgen::FinishReport report;
    // Both inputs are read before anything is written, so an unreadable one leaves the old output
    // alone. The report is passed in for the finisher to fill and is printed below.
    const musicgen::Audio audio = musicgen::Finisher::finish(piece, musicgen::WavFile::read(raw), report);
    musicgen::WavFile::write(output, audio);
    std::printf("%s: %zu frames, %.4f s, %.3f beats, peak %.3f, rms %.1f dBFS, boost %.1f dB\n", notes.c_str(),
                report.frames, report.seconds, report.beats, report.peak, report.rmsDb, report.boostDb);
}

}  // namespace

int main(int argc, char** argv) {
    // Without arguments the command is empty, matches neither branch and ends in the usage text.
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        // argc counts the program name too, so a command with two files makes 4 and one with three
        // files makes 5.
        if (command == "midi" && argc == 4) {
            writeMidi(argv[2], argv[3]);
        } else if (command == "finish" && argc == 5) {
            finish(argv[2], argv[3], argv[4]);
        } else {
            return usage();
        }
    } catch (const std::exception& error) {
        // WavError and the rethrown parser errors both derive from std::runtime_error, so this one
        // handler reports them all.
        std::fprintf(stderr, "musicgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
