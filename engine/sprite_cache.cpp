#include "engine/sprite_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/asset_file.h"
#include "engine/game_data.h"
#include "engine/heap_trim.h"
#include "engine/log.h"
#include "engine/sprite_disk_cache.h"
#include "engine/sprite_paint.h"
#include "engine/svg_size.h"
#include "engine/texture_copy.h"

namespace engine {

namespace {

constexpr glm::vec2 kUnknownSize{100.0f, 100.0f};
constexpr int kPlaceholderSide = 16;
constexpr int kPlaceholderCell = 4;
// Freed picture memory is handed back to the system once this much has gone.
constexpr std::size_t kTrimAfterBytes = std::size_t{1} << 20;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

int SpriteCache::BucketSide(int px) {
    px = std::clamp(px, 1, kMaxSide);
    int step = px <= 128 ? 8 : static_cast<int>(std::bit_floor(static_cast<unsigned>(px - 1)) / 8);
    return std::min(kMaxSide, (px + step - 1) / step * step);
}

std::string SpriteCache::DefaultAssetRoot() {
    const GameData::Location found = GameData::FindForThisProgram();
    // Nothing found: the first place looked at, so every picture is reported missing there.
    const std::filesystem::path root = found.root.empty() && !found.tried.empty() ? found.tried.front() : found.root;
    return (root / GameData::kSpritesFolder).string();
}

struct SpriteCache::Impl {
    // What a texture holds: a raster at the SVG's own aspect (by its longer side), or the
    // picture made exactly w x h and mirrored as asked, or a part of that.
    struct Key {
        enum class Kind : std::uint8_t { Natural, Exact } kind = Kind::Natural;
        glm::ivec2 size{0};  // Natural: (side, byWidth); Exact: the whole picture's size
        bool flipX = false, flipY = false;
        glm::ivec4 part{0};  // Exact: x, y, width, height of what the texture holds; zero: all
        bool operator==(const Key&) const = default;
        bool IsPart() const { return part.z > 0; }
        // The texture's own size.
        glm::ivec2 TextureSize() const { return IsPart() ? glm::ivec2(part.z, part.w) : size; }
    };
    struct Entry {
        std::string path;
        Key key;
        SDL_Texture* texture;
        std::size_t bytes;
    };
    using Lru = std::list<Entry>;  // most recently used first

    enum class State { Unknown, Valid, Invalid };
    struct PathInfo {
        State state = State::Unknown;
        std::optional<glm::vec2> natural;
        bool sized = false;  // the file states its size
        std::vector<std::pair<Key, Lru::iterator>> textures;
    };

    SDL_Renderer* renderer;
    Log& log;
    std::string root;
    std::size_t budget = kDefaultBudgetBytes;
    std::size_t used = 0;
    int rasterizations = 0;
    SpriteDiskCache disk{{}};
    int diskHits = 0;
    bool saidDiskFails = false;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    Lru lru;
    std::unordered_map<std::string, PathInfo> paths;
    SDL_Texture* placeholder = nullptr;
    std::size_t freedSinceTrim = 0;

    Impl(SDL_Renderer* r, Log& l, std::string assetRoot)
        : renderer(r), log(l), root(assetRoot.empty() ? DefaultAssetRoot() : std::move(assetRoot)) {}

    // The file of a path; a repainted sprite ("...?paint=...") reads its plain file.
    std::string FullPath(const std::string& path) const {
        std::string file = ParseSpritePath(path).file;
        if (!file.empty() && file.front() == '/') return file;
        return root + "/" + file;
    }

    // The SVG text of a path, repainted as it asks; nullopt when the file cannot be read.
    // The file is vetted first (regular, not too large), so SDL never opens it.
    std::optional<std::string> Source(const std::string& path, std::string& why) const {
        std::string text;
        if (!AssetFile::ReadSprite(FullPath(path), text, why)) return std::nullopt;
        const SpritePath parsed = ParseSpritePath(path);
        if (!parsed.swaps.empty()) text = ApplyColourSwaps(text, parsed.swaps);
        return text;
    }

    void MarkInvalid(const std::string& path, PathInfo& info, const std::string& why) {
        if (info.state == State::Invalid) return;
        info.state = State::Invalid;
        log.Info("Sprite \"", path, "\" ", why, "; drawing a placeholder");
    }

    int RasterCap() const {
        int w = 0, h = 0;
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
        return std::min(kMaxSide, AssetFile::MaxRasterSide({w, h}));
    }

    glm::vec2 Natural(const std::string& path, PathInfo& info) {
        if (info.natural) return *info.natural;
        std::string why;
        const std::optional<std::string> text = Source(path, why);
        if (!text) {
            MarkInvalid(path, info, why);
            info.natural = kUnknownSize;
            return *info.natural;
        }
        auto parsed = SvgSize::Parse(*text);
        info.sized = parsed.has_value();
        info.natural = parsed.value_or(kUnknownSize);
        if (parsed && !AssetFile::DeclaredSizeFits(*parsed, why)) MarkInvalid(path, info, why);
        return *info.natural;
    }

    // The natural-aspect raster that covers at least cover pixels on each side: the side
    // given to the rasterizer, and whether it is the width. Scaled for the side that needs
    // more, so a stretched sprite is not blurred; the rasterizer keeps the aspect.
    // Never larger than a small multiple of the screen.
    Key NaturalKey(glm::vec2 nat, glm::ivec2 cover) const {
        float scale = std::max(static_cast<float>(cover.x) / nat.x, static_cast<float>(cover.y) / nat.y);
        const auto cap = static_cast<float>(RasterCap());
        scale = std::min({scale, cap / nat.x, cap / nat.y});
        bool byWidth = nat.x >= nat.y;
        int side = std::max(1, static_cast<int>(std::lround((byWidth ? nat.x : nat.y) * scale)));
        return Key{Key::Kind::Natural, {side, byWidth ? 1 : 0}};
    }

    // The surface of a natural key, or null (logged) when the file is bad.
    // text: the file's text when the caller has just read it.
    SDL_Surface* Rasterize(const std::string& path, PathInfo& info, const Key& key,
                           const std::string* known = nullptr) {
        const glm::vec2 nat = Natural(path, info);
        if (info.state == State::Invalid) return nullptr;
        // Our own rule (every sprite states its size), and it keeps files the rasterizer
        // would reject away from it: SDL_image leaks on that path.
        if (!info.sized) {
            MarkInvalid(path, info, "is not an SVG with a width and height or a viewBox");
            return nullptr;
        }
        // Read through the same checks again: the file may have changed since.
        std::string why;
        const std::optional<std::string> text = known ? std::optional<std::string>(*known) : Source(path, why);
        SDL_RWops* rw = text ? SDL_RWFromConstMem(text->data(), static_cast<int>(text->size())) : nullptr;
        if (!rw) {
            MarkInvalid(path, info, text ? std::string(SDL_GetError()) : why);
            return nullptr;
        }
        // Both sides are given, so the rasterizer fits the picture inside them even where
        // it reads the file's size otherwise than we do.
        const int side = key.size.x;
        const bool byWidth = key.size.y != 0;
        const float other = static_cast<float>(side) * (byWidth ? nat.y / nat.x : nat.x / nat.y);
        const int otherSide = std::max(1, static_cast<int>(std::lround(other)));
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, byWidth ? side : otherSide, byWidth ? otherSide : side);
        SDL_RWclose(rw);
        if (!s) {
            MarkInvalid(path, info, std::string("could not be read as SVG (") + IMG_GetError() + ")");
            return nullptr;
        }
        ++rasterizations;
        info.state = State::Valid;
        return s;
    }

    // The raster stretched to exactly size and mirrored; takes s. Null if out of memory.
    static SDL_Surface* Shape(SDL_Surface* s, glm::ivec2 size, bool flipX, bool flipY) {
        if (s->w != size.x || s->h != size.y) {
            SDL_Surface* src =
                s->format->BitsPerPixel == 32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_Surface* d = src ? SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, src->format->format) : nullptr;
            if (d && SDL_SoftStretchLinear(src, nullptr, d, nullptr) != 0) {
                SDL_FreeSurface(d);
                d = nullptr;
            }
            if (src != s) SDL_FreeSurface(src);
            SDL_FreeSurface(s);
            s = d;
            if (!s) return nullptr;
        }
        if ((flipX || flipY) && s->format->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
            auto* pixels = static_cast<Uint8*>(s->pixels);
            auto row = [&](int y) {
                return reinterpret_cast<Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * s->pitch);
            };
            if (flipX)
                for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
            if (flipY)
                for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
            SDL_UnlockSurface(s);
        }
        return s;
    }

    // The part x, y, w, h of s (inside it) in a surface of its own; takes s. Null if out of memory.
    static SDL_Surface* Cut(SDL_Surface* s, glm::ivec4 part) {
        SDL_Surface* d = s->format->BytesPerPixel == 4
                             ? SDL_CreateRGBSurfaceWithFormat(0, part.z, part.w, 32, s->format->format)
                             : nullptr;
        if (d && SDL_LockSurface(s) == 0) {
            const std::size_t rowBytes = static_cast<std::size_t>(part.z) * 4;
            for (int y = 0; y < part.w; ++y)
                std::memcpy(static_cast<Uint8*>(d->pixels) + static_cast<std::ptrdiff_t>(y) * d->pitch,
                            static_cast<const Uint8*>(s->pixels) +
                                static_cast<std::ptrdiff_t>(part.y + y) * s->pitch + std::ptrdiff_t{part.x} * 4,
                            rowBytes);
            SDL_UnlockSurface(s);
        } else if (d) {
            SDL_FreeSurface(d);
            d = nullptr;
        }
        SDL_FreeSurface(s);
        return d;
    }

    // Pixels on their way to a texture: a surface, or the same pixels seen in another
    // format (reordered in place, so no second copy of a large picture is made).
    struct Picture {
        SurfacePtr pixels{nullptr, SDL_FreeSurface};  // owns the memory
        SurfacePtr view{nullptr, SDL_FreeSurface};  // goes first: it only borrows pixels
        SDL_Surface* get() const { return view ? view.get() : pixels.get(); }
        explicit operator bool() const { return get() != nullptr; }
        std::size_t bytes() const { return get() ? static_cast<std::size_t>(get()->h) * get()->pitch : 0; }
    };

    // p in the texture format. False if out of memory.
    bool ToTextureFormat(Picture& p) const {
        SDL_Surface* s = p.get();
        if (s->format->format == format) return true;
        // The rasterizer's RGBA and the fast ARGB differ only in the order of red and blue.
        const bool swap = (s->format->format == SDL_PIXELFORMAT_ABGR8888 && format == SDL_PIXELFORMAT_ARGB8888) ||
                          (s->format->format == SDL_PIXELFORMAT_ARGB8888 && format == SDL_PIXELFORMAT_ABGR8888);
        if (swap && !SDL_MUSTLOCK(s)) {
            for (int y = 0; y < s->h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
                for (int x = 0; x < s->w; ++x) {
                    const Uint32 v = row[x];
                    row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
                }
            }
            p.view.reset(SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, format));
            return p.view != nullptr;
        }
        SurfacePtr c{SDL_ConvertSurfaceFormat(s, format, 0), SDL_FreeSurface};
        p.view.reset();
        p.pixels = std::move(c);
        return p.pixels != nullptr;
    }

    // Whether every pixel has full alpha (backdrops, panels): such a texture is copied, not blended.
    static bool Opaque(SDL_Surface* s) {
        const Uint32 alpha = s->format->Amask;
        if (alpha == 0 || s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
        Uint32 all = alpha;
        for (int y = 0; y < s->h && (all & alpha) == alpha; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x) all &= row[x];
        }
        SDL_UnlockSurface(s);
        return (all & alpha) == alpha;
    }

    // s is in the texture format (the placeholder converts its own).
    SDL_Texture* Upload(SDL_Surface* s) const {
        SDL_Texture* t = SDL_CreateTexture(renderer, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
        return t;
    }

    SDL_Texture* Placeholder() {
        if (placeholder || !renderer) return placeholder;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSide, kPlaceholderSide, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
        Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
        for (int y = 0; y < kPlaceholderSide; y += kPlaceholderCell)
            for (int x = 0; x < kPlaceholderSide; x += kPlaceholderCell) {
                SDL_Rect cell{x, y, kPlaceholderCell, kPlaceholderCell};
                SDL_FillRect(s, &cell, ((x + y) / kPlaceholderCell) % 2 == 0 ? magenta : black);
            }
        Picture p;
        p.pixels.reset(s);
        if (ToTextureFormat(p)) placeholder = Upload(p.get());
        if (placeholder) SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
        return placeholder;
    }

    void Drop(Lru::iterator it) {
        auto& list = paths[it->path].textures;
        std::erase_if(list, [&](const auto& p) { return p.second == it; });
        SDL_DestroyTexture(it->texture);
        used -= it->bytes;
        Freed(it->bytes);
        lru.erase(it);
    }

    // The allocator keeps freed picture-sized blocks for reuse instead of handing them back,
    // which would leave the process holding far more than the budget after a sweep of sizes.
    void Freed(std::size_t bytes) {
        freedSinceTrim += bytes;
        if (freedSinceTrim < kTrimAfterBytes) return;
        freedSinceTrim = 0;
        ReturnFreedMemory();
    }

    // Makes room for `incoming` more bytes (none: just keep to the budget).
    void Evict(std::size_t incoming = 0) {
        while (!lru.empty() && used + incoming > budget) Drop(std::prev(lru.end()));
    }

    void Clear() {
        for (Entry& e : lru) SDL_DestroyTexture(e.texture);
        lru.clear();
        used = 0;
        for (auto& [path, info] : paths) info.textures.clear();
        if (placeholder) SDL_DestroyTexture(placeholder);
        placeholder = nullptr;
    }

    SDL_Texture* Find(PathInfo& info, const Key& key) {
        for (auto& [k, it] : info.textures)
            if (k == key) {
                lru.splice(lru.begin(), lru, it);
                return it->texture;
            }
        return nullptr;
    }

    SDL_Texture* Get(const std::string& path, const Key& key, glm::ivec2 naturalCover) {
        PathInfo& info = paths[path];
        if (info.state == State::Invalid) return Placeholder();
        if (SDL_Texture* t = Find(info, key)) return t;
        glm::vec2 nat = Natural(path, info);
        if (info.state == State::Invalid) return Placeholder();
        const Key raster = NaturalKey(nat, naturalCover);
        std::optional<std::string> text;
        if (SDL_Texture* t = FromDisk(path, info, key, raster, ExpectedBytes(key, raster, nat), text)) return t;
        // Room first for the texture and the pixels it is made from, so the budget holds at
        // the peak too: the raster, then its stretched copy, then that copy and the texture.
        // A part is cut from the whole picture, which is in flight beside it.
        const std::size_t made = ExpectedBytes(key, raster, nat);
        const std::size_t whole = key.IsPart() ? ExpectedBytes(Key{key.kind, key.size}, raster, nat) : 0;
        Evict(made + whole + std::max(made, ExpectedBytes(raster, raster, nat)));
        Picture p = Make(path, info, key, raster, std::move(text));
        if (!p) return Placeholder();
        const std::size_t bytes = static_cast<std::size_t>(p.get()->w) * static_cast<std::size_t>(p.get()->h) * 4;
        const bool opaque = Opaque(p.get());
        SDL_Texture* t = Upload(p.get());
        const std::size_t inFlight = p.bytes();
        p = Picture();
        Freed(inFlight);
        if (!t) {
            MarkInvalid(path, info, std::string("could not become a texture (") + SDL_GetError() + ")");
            return Placeholder();
        }
        return Keep(path, info, key, t, bytes, opaque);
    }

    SDL_Texture* Keep(const std::string& path, PathInfo& info, const Key& key, SDL_Texture* t, std::size_t bytes,
                      bool opaque) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        if (opaque) MarkOpaque(t);
        lru.push_front({path, key, t, bytes});
        info.textures.emplace_back(key, lru.begin());
        used += bytes;
        Evict();
        return t;
    }

    // A kept picture of another size than asked for is not this picture, whatever it says.
    static bool Fits(const Key& key, const Key& raster, int w, int h) {
        return key.kind == Key::Kind::Exact ? glm::ivec2(w, h) == key.TextureSize()
                                            : (raster.size.y ? w : h) == raster.size.x;
    }

    // A software renderer's texture is plain memory that a lock hands out as it is.
    bool TexturesAreMemory() const {
        SDL_RendererInfo ri{};
        return renderer && SDL_GetRendererInfo(renderer, &ri) == 0 && (ri.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    // A picture kept on disk read straight into its texture, where textures are memory: no
    // surface in between, nothing cleared twice or copied twice. Null on any miss (the
    // texture it began is gone then); Make reads the disk cache the general way. text: the
    // file's text, for Make.
    SDL_Texture* FromDisk(const std::string& path, PathInfo& info, const Key& key, const Key& raster,
                          std::size_t expected, std::optional<std::string>& text) {
        if (!disk.enabled() || !info.sized || !TexturesAreMemory()) return nullptr;
        std::string why;
        text = Source(path, why);
        if (!text) return nullptr;
        Evict(expected);
        SDL_Texture* t = nullptr;
        bool locked = false;
        auto open = [&](int w, int h) -> SpriteDiskCache::Target {
            if (!Fits(key, raster, w, h)) return {};
            t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
            void* pixels = nullptr;
            int pitch = 0;
            if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return {};
            locked = true;
            return {static_cast<std::uint8_t*>(pixels), pitch};
        };
        bool opaque = false;
        const bool ok = disk.LoadInto(SpriteDiskCache::Hash(*text), Variant(key, raster), format, open, opaque);
        if (locked) SDL_UnlockTexture(t);
        if (!ok) {
            if (t) SDL_DestroyTexture(t);
            return nullptr;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        ++diskHits;
        info.state = State::Valid;
        return Keep(path, info, key, t, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, opaque);
    }

    // The pixels of key in the texture format: from the disk cache or rasterized (and then
    // kept there). Empty when the file is bad or memory ran out. text: the file's text if
    // it was just read.
    Picture Make(const std::string& path, PathInfo& info, const Key& key, const Key& raster,
                 std::optional<std::string> text) {
        Picture p;
        std::uint64_t content = 0;
        const std::string variant = disk.enabled() ? Variant(key, raster) : std::string();
        if (disk.enabled() && info.sized) {
            std::string why;
            if (!text) text = Source(path, why);
            if (text) content = SpriteDiskCache::Hash(*text);
            if (text) p.pixels.reset(disk.Load(content, variant));
            if (p && !Fits(key, raster, p.get()->w, p.get()->h)) p = Picture();
            if (p) {
                ++diskHits;
                info.state = State::Valid;
                if (!ToTextureFormat(p)) p = Picture();
                return p;
            }
        }
        SDL_Surface* s = Rasterize(path, info, raster, text ? &*text : nullptr);
        if (s && key.kind == Key::Kind::Exact) s = Shape(s, key.size, key.flipX, key.flipY);
        if (s && key.IsPart()) s = Cut(s, key.part);
        p.pixels.reset(s);
        // Kept, on disk too, in the texture's own format: a later start uploads as read.
        if (!p || !ToTextureFormat(p)) return Picture();
        std::string why;
        if (text && !disk.Store(content, variant, p.get(), why) && !saidDiskFails) {
            saidDiskFails = true;
            log.Info("Sprite cache folder ", disk.directory().string(), " cannot keep pictures (", why, ")");
        }
        return p;
    }

    static std::size_t ExpectedBytes(const Key& key, const Key& raster, glm::vec2 nat) {
        glm::vec2 size(key.TextureSize());
        if (key.kind == Key::Kind::Natural) {
            const auto side = static_cast<float>(raster.size.x);
            size = raster.size.y ? glm::vec2(side, side * nat.y / nat.x) : glm::vec2(side * nat.x / nat.y, side);
        }
        return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
    }

    // Names the pixels of a texture for the disk cache (with the file's content hash).
    static std::string Variant(const Key& key, const Key& raster) {
        std::string v = "n" + std::to_string(raster.size.x) + (raster.size.y ? "w" : "h");
        if (key.kind == Key::Kind::Exact)
            v += "-e" + std::to_string(key.size.x) + "x" + std::to_string(key.size.y) + (key.flipX ? "X" : "") +
                 (key.flipY ? "Y" : "");
        if (key.IsPart())
            v += "-p" + std::to_string(key.part.x) + "," + std::to_string(key.part.y) + "," +
                 std::to_string(key.part.z) + "x" + std::to_string(key.part.w);
        return v;
    }

    SDL_Texture* GetBucket(const std::string& path, int widthPx, int heightPx) {
        if (!renderer) return nullptr;
        PathInfo& info = paths[path];
        if (info.state == State::Invalid) return Placeholder();
        const glm::ivec2 bucket{BucketSide(widthPx), BucketSide(heightPx)};
        return Get(path, NaturalKey(Natural(path, info), bucket), bucket);
    }

    SDL_Texture* GetExact(const std::string& path, int widthPx, int heightPx, bool flipX, bool flipY,
                          glm::ivec4 part = glm::ivec4(0)) {
        if (!renderer) return nullptr;
        const glm::ivec2 size = glm::clamp(glm::ivec2(widthPx, heightPx), glm::ivec2(1), glm::ivec2(RasterCap()));
        // Kept inside the picture; a part that is all of it (or nothing) is the whole picture.
        const glm::ivec2 lo = glm::clamp(glm::ivec2(part.x, part.y), glm::ivec2(0), size);
        const glm::ivec2 hi = glm::clamp(lo + glm::max(glm::ivec2(part.z, part.w), glm::ivec2(0)), lo, size);
        const bool some = glm::all(glm::lessThan(lo, hi)) && (lo != glm::ivec2(0) || hi != size);
        return Get(path, Key{Key::Kind::Exact, size, flipX, flipY, some ? glm::ivec4(lo, hi - lo) : glm::ivec4(0)},
                   size);
    }
};

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetRoot)
    : impl_(new Impl(renderer, log, std::move(assetRoot))) {}

SpriteCache::~SpriteCache() {
    impl_->Clear();
    delete impl_;
}

SDL_Texture* SpriteCache::Get(const std::string& path, int widthPx, int heightPx) {
    return impl_->GetBucket(path, widthPx, heightPx);
}

SDL_Texture* SpriteCache::GetExact(const std::string& path, int widthPx, int heightPx, bool flipX, bool flipY) {
    return impl_->GetExact(path, widthPx, heightPx, flipX, flipY);
}

SDL_Texture* SpriteCache::GetExactPart(const std::string& path, int widthPx, int heightPx, glm::ivec4 part) {
    return impl_->GetExact(path, widthPx, heightPx, false, false, part);
}

glm::vec2 SpriteCache::NaturalSize(const std::string& path) { return impl_->Natural(path, impl_->paths[path]); }

bool SpriteCache::IsValid(const std::string& path) {
    Impl::PathInfo& info = impl_->paths[path];
    if (info.state == Impl::State::Unknown) {
        // A tiny rasterization is the only sure test that the rasterizer accepts the file.
        Impl::Key tiny{Impl::Key::Kind::Natural, {1, 1}};
        if (SDL_Surface* s = impl_->Rasterize(path, info, tiny)) SDL_FreeSurface(s);
    }
    return info.state != Impl::State::Invalid;
}

const std::string& SpriteCache::assetRoot() const { return impl_->root; }

void SpriteCache::SetBudgetBytes(std::size_t bytes) {
    impl_->budget = bytes;
    impl_->Evict();
}

std::size_t SpriteCache::bytesUsed() const { return impl_->used; }

int SpriteCache::textureCount() const { return static_cast<int>(impl_->lru.size()); }

int SpriteCache::rasterizations() const { return impl_->rasterizations; }

void SpriteCache::SetDiskCache(const std::filesystem::path& directory) { impl_->disk = SpriteDiskCache(directory); }

int SpriteCache::diskHits() const { return impl_->diskHits; }

void SpriteCache::SetTextureFormat(std::uint32_t format) {
    if (format == impl_->format) return;
    impl_->Clear();
    impl_->format = format;
}

void SpriteCache::Clear() { impl_->Clear(); }

void SpriteCache::SetRenderer(SDL_Renderer* renderer) {
    impl_->Clear();
    impl_->renderer = renderer;
}

}  // namespace engine
