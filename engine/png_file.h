#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Writes a surface as a PNG so that the file is either whole or not there: the image is
// encoded in memory, written to a temporary file next to the target with every write, the
// sync and the close checked, then renamed into place. A target that exists and is not a
// regular file (a FIFO, a device, a directory) is refused rather than opened or replaced.
class PngFile {
public:
    static bool Write(SDL_Surface* surface, const std::filesystem::path& target, std::string& error);
};

}  // namespace engine
