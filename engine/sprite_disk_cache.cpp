#include "engine/sprite_disk_cache.h"

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/atomic_file.h"

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'R', 'C', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr std::uint32_t kVersion = 2;

// Fixed-width fields, written in this machine's byte order: a file from a machine of the
// other order fails its checks and is made again.
struct Header {
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t rasterizer;  // SDL_image's version: another one may paint otherwise
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t reserved;
    std::uint64_t content;
    std::uint64_t variant;
    std::uint64_t pixels;  // hash of the pixel bytes that follow
};
static_assert(sizeof(Header) == 56);

std::uint32_t RasterizerVersion() {
    const SDL_version* v = IMG_Linked_Version();
    return v ? (std::uint32_t{v->major} << 16) | (std::uint32_t{v->minor} << 8) | v->patch : 0;
}

bool KnownFormat(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888 ||
           format == SDL_PIXELFORMAT_RGBA8888 || format == SDL_PIXELFORMAT_BGRA8888;
}

std::string Hex(std::uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
    return s;
}

}  // namespace

SpriteDiskCache::SpriteDiskCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path SpriteDiskCache::DefaultDirectory(const char* xdgCacheHome, const char* home) {
    std::filesystem::path base;
    if (xdgCacheHome && *xdgCacheHome && std::filesystem::path(xdgCacheHome).is_absolute())
        base = xdgCacheHome;
    else if (home && *home && std::filesystem::path(home).is_absolute())
        base = std::filesystem::path(home) / ".cache";
    return base.empty() ? base : base / "rescue-crew" / "sprites";
}

std::uint64_t SpriteDiskCache::Hash(std::string_view bytes) {
    // FNV-1a: enough to tell our own files apart; the checks do not rest on it alone.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Eight bytes a step: the pixels of a large sprite are megabytes, read on every start.
std::uint64_t Checksum(const Uint8* data, std::size_t n) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

std::filesystem::path SpriteDiskCache::FileFor(std::uint64_t content, std::string_view variant) const {
    return directory_ / (Hex(content) + "-" + Hex(Hash(variant)) + ".px");
}

SDL_Surface* SpriteDiskCache::Load(std::uint64_t content, std::string_view variant) const {
    if (!enabled()) return nullptr;
    const std::filesystem::path file = FileFor(content, variant);
    std::error_code ec;
    // Only a plain file of a size a picture can have is read at all.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    constexpr std::uintmax_t kLargest = sizeof(Header) + std::uintmax_t{kMaxSide} * kMaxSide * 4;
    if (ec || size < sizeof(Header) || size > kLargest) return nullptr;
    std::ifstream in(file, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    if (h.magic != kMagic || h.version != kVersion || h.rasterizer != RasterizerVersion() || h.content != content ||
        h.variant != Hash(variant) || !KnownFormat(h.format) || h.width < 1 || h.height < 1 || h.width > kMaxSide ||
        h.height > kMaxSide)
        return nullptr;
    const std::size_t rowBytes = std::size_t{h.width} * 4;
    const std::size_t bytes = rowBytes * h.height;
    if (size != sizeof(Header) + bytes) return nullptr;
    // Rows go straight into the surface (32-bit surfaces are packed), checked after.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.format);
    if (!s) return nullptr;
    auto* pixels = static_cast<Uint8*>(s->pixels);
    const bool packed = static_cast<std::size_t>(s->pitch) == rowBytes;
    bool ok = packed && in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(bytes)) &&
              Checksum(pixels, bytes) == h.pixels;
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SpriteDiskCache::Store(std::uint64_t content, std::string_view variant, SDL_Surface* s, std::string& why) const {
    if (!enabled() || !s) return false;
    if (s->format->BytesPerPixel != 4 || !KnownFormat(s->format->format) || s->w < 1 || s->h < 1 || s->w > kMaxSide ||
        s->h > kMaxSide) {
        why = "not a picture the cache keeps";
        return false;
    }
    Header h{kMagic,
             kVersion,
             RasterizerVersion(),
             static_cast<std::uint32_t>(s->w),
             static_cast<std::uint32_t>(s->h),
             s->format->format,
             0,
             content,
             Hash(variant),
             0};
    const std::size_t rowBytes = static_cast<std::size_t>(s->w) * 4;
    std::string body(rowBytes * static_cast<std::size_t>(s->h), '\0');
    if (SDL_LockSurface(s) != 0) {
        why = SDL_GetError();
        return false;
    }
    for (int y = 0; y < s->h; ++y)
        std::memcpy(body.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, rowBytes);
    SDL_UnlockSurface(s);
    h.pixels = Checksum(reinterpret_cast<const Uint8*>(body.data()), body.size());
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    std::string contents(reinterpret_cast<const char*>(&h), sizeof h);
    contents += body;
    return WriteFileAtomically(FileFor(content, variant), contents, why);
}

}  // namespace engine
