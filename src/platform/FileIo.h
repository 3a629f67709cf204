#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstddef>
#include <string>

namespace platform {

// False when the file cannot be opened or read, or is a folder; `text` is then left empty.
bool readWholeFile(const std::string& path, std::string& text);

enum class FileRead { Ok, Missing, Failed };

// Reads a regular file of at most `maxBytes` bytes; a FIFO, a device or a folder fails at once instead of
// blocking or filling memory. On Failed, `why` says what went wrong and `text` is left empty.
FileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string& why);

// Writes a temp file in the same folder, syncs it, renames it over `path` and syncs the folder,
// so that `path` holds either the old or the new text after a crash, never a mix. The temp file is
// always created anew, so it never writes through a link.
bool writeFileAtomically(const std::string& path, const std::string& text);

// Renames `path` to `path + suffix`, or to that name with "-2", "-3", ... appended when it is taken, so an
// earlier file is never replaced. The new path, or empty when the file could not be moved.
std::string moveAside(const std::string& path, const std::string& suffix);

}  // namespace platform
