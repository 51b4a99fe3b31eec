#include "engine/sprite_disk_cache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/atomic_file.h"

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'R', 'C', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr std::uint32_t kVersion = 3;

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

namespace {

// A Fletcher sum of 8-byte words in four lanes: the pixels of a large sprite are
// megabytes, read on every start, and independent lanes in registers run at the speed of
// memory. The second sum weighs each word by its place, so moved rows show too. The same
// pass ANDs the words together, for finding whether every pixel is opaque. Fed in pieces
// that are whole 32-byte steps (all but the last), it sums as in one go, so a picture can
// be checked piece by piece while each piece is still in the cache.
class PixelSum {
public:
    void Add(const Uint8* data, std::size_t n) {
        std::size_t i = 0;
        for (; i + 32 <= n; i += 32) {
            const std::uint64_t a = Word(data + i), b = Word(data + i + 8), c = Word(data + i + 16),
                                d = Word(data + i + 24);
            s_[0] += a;
            s_[1] += b;
            s_[2] += c;
            s_[3] += d;
            for (int k = 0; k < 4; ++k) w_[k] += s_[k];
            m_[0] &= a & b;
            m_[1] &= c & d;
        }
        for (; i + 4 <= n; i += 4) {
            // The last pixels, one at a time; a pixel counts in both halves of the mask.
            std::uint32_t p = 0;
            std::memcpy(&p, data + i, 4);
            s_[0] += p;
            w_[0] += s_[0];
            m_[0] &= (std::uint64_t{p} << 32) | p;
        }
        for (; i < n; ++i) {
            s_[1] += data[i];
            w_[1] += s_[1];
        }
        bytes_ += n;
    }
    std::uint64_t Finish() const {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes_;
        for (std::uint64_t v : {s_[0], s_[1], s_[2], s_[3], w_[0], w_[1], w_[2], w_[3]}) {
            h = (h ^ v) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        return h;
    }
    // Every word ANDed together.
    std::uint64_t all() const { return m_[0] & m_[1]; }

private:
    static std::uint64_t Word(const Uint8* at) {
        std::uint64_t w = 0;
        std::memcpy(&w, at, 8);
        return w;
    }
    std::uint64_t s_[4] = {0, 0, 0, 0}, w_[4] = {0, 0, 0, 0};
    std::uint64_t m_[2] = {~std::uint64_t{0}, ~std::uint64_t{0}};
    std::size_t bytes_ = 0;
};

std::uint64_t Checksum(const Uint8* data, std::size_t n) {
    PixelSum sum;
    sum.Add(data, n);
    return sum.Finish();
}

// Read a piece at a time and summed at once: the piece is still in the cache, so the
// pixels cross memory once instead of twice. A whole number of the sum's steps.
constexpr std::size_t kReadPiece = std::size_t{128} << 10;
static_assert(kReadPiece % 32 == 0);

}  // namespace

std::filesystem::path SpriteDiskCache::FileFor(std::uint64_t content, std::string_view variant) const {
    return directory_ / (Hex(content) + "-" + Hex(Hash(variant)) + ".px");
}

namespace {

// The checked header of the file kept for content and variant, and the stream left at its
// pixels; nullopt on any miss.
std::optional<Header> OpenChecked(const std::filesystem::path& file, std::uint64_t content, std::uint64_t variant,
                                  std::ifstream& in) {
    std::error_code ec;
    // Only a plain file of a size a picture can have is read at all.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    constexpr std::uintmax_t kLargest =
        sizeof(Header) + std::uintmax_t{SpriteDiskCache::kMaxSide} * SpriteDiskCache::kMaxSide * 4;
    if (ec || size < sizeof(Header) || size > kLargest) return std::nullopt;
    in.open(file, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    if (h.magic != kMagic || h.version != kVersion || h.rasterizer != RasterizerVersion() || h.content != content ||
        h.variant != variant || !KnownFormat(h.format) || h.width < 1 || h.height < 1 ||
        h.width > SpriteDiskCache::kMaxSide || h.height > SpriteDiskCache::kMaxSide)
        return std::nullopt;
    if (size != sizeof(Header) + std::uintmax_t{h.width} * h.height * 4) return std::nullopt;
    return h;
}

}  // namespace

bool SpriteDiskCache::LoadInto(std::uint64_t content, std::string_view variant, std::uint32_t format,
                               const Open& open, bool& opaque) const {
    if (!enabled()) return false;
    std::ifstream in;
    const std::optional<Header> h = OpenChecked(FileFor(content, variant), content, Hash(variant), in);
    if (!h || h->format != format) return false;
    const std::size_t rowBytes = std::size_t{h->width} * 4;
    const std::size_t bytes = rowBytes * h->height;
    const Target t = open(static_cast<int>(h->width), static_cast<int>(h->height));
    if (!t.pixels || static_cast<std::size_t>(t.pitch) != rowBytes) return false;
    PixelSum sum;
    for (std::size_t done = 0; done < bytes;) {
        const std::size_t n = std::min(kReadPiece, bytes - done);
        if (!in.read(reinterpret_cast<char*>(t.pixels + done), static_cast<std::streamsize>(n))) return false;
        sum.Add(t.pixels + done, n);
        done += n;
    }
    if (sum.Finish() != h->pixels) return false;
    const std::uint64_t all = sum.all();
    Uint32 r = 0, g = 0, b = 0, a = 0;
    int bpp = 0;
    SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
    const std::uint64_t alpha = (std::uint64_t{a} << 32) | a;
    opaque = a != 0 && (all & alpha) == alpha;
    return true;
}

SDL_Surface* SpriteDiskCache::Load(std::uint64_t content, std::string_view variant) const {
    if (!enabled()) return nullptr;
    std::ifstream in;
    const std::optional<Header> h = OpenChecked(FileFor(content, variant), content, Hash(variant), in);
    if (!h) return nullptr;
    const std::size_t rowBytes = std::size_t{h->width} * 4;
    const std::size_t bytes = rowBytes * h->height;
    // Rows go straight into the surface (32-bit surfaces are packed), checked after.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h->width), static_cast<int>(h->height), 32, h->format);
    if (!s) return nullptr;
    auto* pixels = static_cast<Uint8*>(s->pixels);
    const bool packed = static_cast<std::size_t>(s->pitch) == rowBytes;
    bool ok = packed && in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(bytes)) &&
              Checksum(pixels, bytes) == h->pixels;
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
