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

}  // namespace engine
