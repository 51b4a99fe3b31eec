/*
 * Encodes a surface into a std::string through a custom SDL stream, then hands the bytes to
 * WriteFileAtomically. No file is written until encoding has succeeded, so a failed encode leaves
 * the target as it was. Failures return false with a message in error.
 */
#include "engine/png_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/atomic_file.h"

namespace engine {

namespace {

// An SDL stream that appends to a string, for encoding into memory.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes.
    return count;
}

Sint64 StringSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}

Sint64 StringSeek(SDL_RWops* rw, Sint64, int whence) {
    // The encoder only asks where it is.
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? StringSize(rw) : -1;
}

int CloseStream(SDL_RWops* rw) {
    // Frees only the stream; the string belongs to Encode's caller.
    SDL_FreeRW(rw);
    return 0;
}

bool Encode(SDL_Surface* surface, std::string& png, std::string& error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->write = AppendToString;
    rw->size = StringSize;
    rw->seek = StringSeek;
    rw->close = CloseStream;
    // The 1 makes IMG_SavePNG_RW close the stream through CloseStream, so rw must not be used
    // afterwards.
    const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0 && !png.empty();
    if (!ok) error = std::string("cannot encode the image: ") + IMG_GetError();
    return ok;
}

}  // namespace

bool PngFile::Write(SDL_Surface* surface, const std::filesystem::path& target, std::string& error) {
    if (!surface) {
        error = "no image";
        return false;
    }
    std::filesystem::path file = target;
    struct stat st {};
    // stat follows links, so a link to a directory is refused as well.
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = "\"" + target.string() + "\" is not a regular file";
            return false;
        }
        // Through a link, the file it names is replaced, not the link.
        std::error_code ec;
        if (std::filesystem::is_symlink(target, ec)) file = std::filesystem::canonical(target, ec);
        // A failed canonical returns an empty path, hence the return to target.
        if (ec) file = target;
    } else if (errno != ENOENT) {
        error = "cannot look up \"" + target.string() + "\": " + std::strerror(errno);
        return false;
    }
    std::string png;
    if (!Encode(surface, png, error)) return false;
    return WriteFileAtomically(file, png, error);
}

}  // namespace engine
