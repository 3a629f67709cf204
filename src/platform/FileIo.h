#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <string>

namespace platform {

// False when the file cannot be opened or read; `text` is then left empty.
bool readWholeFile(const std::string& path, std::string& text);

// Writes a temp file in the same folder, syncs it, renames it over `path` and syncs the folder,
// so that `path` holds either the old or the new text after a crash, never a mix.
bool writeFileAtomically(const std::string& path, const std::string& text);

}  // namespace platform
