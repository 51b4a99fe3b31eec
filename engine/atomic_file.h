#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces file with contents so that a reader (or a crash) sees either the old file or
// the whole new one: a temporary file in the same directory is written, flushed to disk
// and renamed over the target. The directory must exist. On failure the target is left
// as it was, no temporary file stays behind, and error says what went wrong.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error);

// The name pattern of those temporary files: file + ".tmp-XXXXXX".
std::string TemporaryPattern(const std::filesystem::path& file);

// Removes what an interrupted save of `file` left next to it: temporaries of our pattern,
// and the single file + ".tmp" older versions used (a file, a link or an empty directory).
// Only call it while no save of that file can be running (the directory lock is held, or
// at start). Returns how many went; what cannot go is described in `left`.
int RemoveStaleTemporaries(const std::filesystem::path& file, std::string& left);

}  // namespace engine
