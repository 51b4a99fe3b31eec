#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// The checks every file we read from outside goes through before anything parses it: it
// must be a regular file (a FIFO would block, a device could be endless, a directory makes
// loaders crash) no larger than a cap. The file is opened without blocking and checked on
// the open descriptor, so nothing can swap it in between.
class RegularFile {
public:
    enum class Result { Ok, Missing, Failed };

    // Reads the whole file into `out`. Missing: nothing at the path (no message). Failed:
    // `why` says what is wrong, e.g. "not a regular file" or the system's reason.
    static Result Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out, std::string& why);
    // The same checks without reading, for files another library opens by name.
    static Result Check(const std::filesystem::path& path, std::size_t maxBytes, std::string& why);
};

}  // namespace engine
