#include "engine/sprite_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/log.h"

#ifndef RC_SOURCE_DIR
#define RC_SOURCE_DIR "."
#endif

namespace engine {

namespace {

constexpr glm::vec2 kUnknownSize{100.0f, 100.0f};
constexpr int kPlaceholderSide = 16;
constexpr int kPlaceholderCell = 4;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of name="..." (or '...') inside one tag; the name must start a word so
// "width" does not match "stroke-width".
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A length in CSS pixels at 96 dpi; nothing for percentages, font units and junk.
std::optional<float> Length(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v) || v <= 0) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    double perUnit = 0;
    if (unit.empty() || unit == "px") perUnit = 1;
    else if (unit == "pt") perUnit = 96.0 / 72.0;
    else if (unit == "pc") perUnit = 16;
    else if (unit == "in") perUnit = 96;
    else if (unit == "cm") perUnit = 96.0 / 2.54;
    else if (unit == "mm") perUnit = 96.0 / 25.4;
    else return std::nullopt;
    return static_cast<float>(v * perUnit);
}

std::optional<glm::vec2> ViewBoxSize(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', ' ');
    const char* p = s.c_str();
    double v[4];
    for (double& x : v) {
        char* end = nullptr;
        x = std::strtod(p, &end);
        if (end == p) return std::nullopt;
        p = end;
    }
    if (!(v[2] > 0 && v[3] > 0) || !std::isfinite(v[2]) || !std::isfinite(v[3])) return std::nullopt;
    return glm::vec2(static_cast<float>(v[2]), static_cast<float>(v[3]));
}

// Width and height if both are given; one of them with the viewBox's aspect; else the viewBox.
std::optional<glm::vec2> ParseNaturalSize(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = svg.find('>', open);
    std::string_view tag = svg.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open);
    auto attr = [&](std::string_view name) -> std::optional<std::string_view> { return Attribute(tag, name); };
    std::optional<float> w, h;
    if (auto a = attr("width")) w = Length(*a);
    if (auto a = attr("height")) h = Length(*a);
    std::optional<glm::vec2> box;
    if (auto a = attr("viewBox")) box = ViewBoxSize(*a);
    if (w && h) return glm::vec2(*w, *h);
    if (w && box) return glm::vec2(*w, *w * box->y / box->x);
    if (h && box) return glm::vec2(*h * box->x / box->y, *h);
    return box;
}

}  // namespace

int SpriteCache::BucketSide(int px) {
    px = std::clamp(px, 1, kMaxSide);
    int step = px <= 128 ? 8 : static_cast<int>(std::bit_floor(static_cast<unsigned>(px - 1)) / 8);
    return std::min(kMaxSide, (px + step - 1) / step * step);
}

std::string SpriteCache::DefaultAssetRoot() { return RC_SOURCE_DIR "/assets/sprites"; }

struct SpriteCache::Impl {
    struct Entry {
        std::string path;
        glm::ivec2 bucket;
        SDL_Texture* texture;
        std::size_t bytes;
    };
    using Lru = std::list<Entry>;  // most recently used first

    enum class State { Unknown, Valid, Invalid };
    struct PathInfo {
        State state = State::Unknown;
        std::optional<glm::vec2> natural;
        bool sized = false;  // the file states its size
        std::vector<std::pair<glm::ivec2, Lru::iterator>> textures;
    };

    SDL_Renderer* renderer;
    Log& log;
    std::string root;
    std::size_t budget = kDefaultBudgetBytes;
    std::size_t used = 0;
    Lru lru;
    std::unordered_map<std::string, PathInfo> paths;
    SDL_Texture* placeholder = nullptr;

    Impl(SDL_Renderer* r, Log& l, std::string assetRoot)
        : renderer(r), log(l), root(assetRoot.empty() ? DefaultAssetRoot() : std::move(assetRoot)) {}

    std::string FullPath(const std::string& path) const {
        if (!path.empty() && path.front() == '/') return path;
        return root + "/" + path;
    }

    void MarkInvalid(const std::string& path, PathInfo& info, const std::string& why) {
        if (info.state == State::Invalid) return;
        info.state = State::Invalid;
        log.Info("Sprite \"", path, "\" ", why, "; drawing a placeholder");
    }

    void MarkMissing(const std::string& path, PathInfo& info) {
        MarkInvalid(path, info, "not found at " + FullPath(path));
    }

    glm::vec2 Natural(const std::string& path, PathInfo& info) {
        if (info.natural) return *info.natural;
        std::size_t size = 0;
        void* data = SDL_LoadFile(FullPath(path).c_str(), &size);
        if (!data) {
            MarkMissing(path, info);
            info.natural = kUnknownSize;
            return *info.natural;
        }
        auto parsed = ParseNaturalSize(std::string_view(static_cast<const char*>(data), size));
        SDL_free(data);
        info.sized = parsed.has_value();
        info.natural = parsed.value_or(kUnknownSize);
        return *info.natural;
    }

    // The surface for at least bucket pixels on each side, or null (logged) when the file is bad.
    SDL_Surface* Rasterize(const std::string& path, PathInfo& info, glm::ivec2 bucket) {
        glm::vec2 nat = Natural(path, info);
        if (info.state == State::Invalid) return nullptr;
        // Our own rule (every sprite states its size), and it keeps files the rasterizer
        // would reject away from it: SDL_image leaks on that path.
        if (!info.sized) {
            MarkInvalid(path, info, "is not an SVG with a width and height or a viewBox");
            return nullptr;
        }
        // Scale for the side that needs more, so a stretched sprite is not blurred; the
        // rasterizer keeps the aspect, so one side is given and the other follows.
        float scale = std::max(static_cast<float>(bucket.x) / nat.x, static_cast<float>(bucket.y) / nat.y);
        scale = std::min({scale, static_cast<float>(kMaxSide) / nat.x, static_cast<float>(kMaxSide) / nat.y});
        bool byWidth = nat.x >= nat.y;
        int side = std::max(1, static_cast<int>(std::lround((byWidth ? nat.x : nat.y) * scale)));

        SDL_RWops* rw = SDL_RWFromFile(FullPath(path).c_str(), "rb");
        if (!rw) {
            MarkMissing(path, info);
            return nullptr;
        }
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, byWidth ? side : 0, byWidth ? 0 : side);
        SDL_RWclose(rw);
        if (!s) {
            MarkInvalid(path, info, std::string("could not be read as SVG (") + IMG_GetError() + ")");
            return nullptr;
        }
        info.state = State::Valid;
        return s;
    }

    SDL_Texture* Placeholder() {
        if (placeholder || !renderer) return placeholder;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSide, kPlaceholderSide, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
        Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
        for (int y = 0; y < kPlaceholderSide; y += kPlaceholderCell)
            for (int x = 0; x < kPlaceholderSide; x += kPlaceholderCell) {
                SDL_Rect cell{x, y, kPlaceholderCell, kPlaceholderCell};
                SDL_FillRect(s, &cell, ((x + y) / kPlaceholderCell) % 2 == 0 ? magenta : black);
            }
        placeholder = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (placeholder) SDL_SetTextureScaleMode(placeholder, SDL_ScaleModeNearest);
        return placeholder;
    }

    void Evict() {
        while (used > budget && lru.size() > 1) {
            Entry& e = lru.back();
            auto& list = paths[e.path].textures;
            std::erase_if(list, [&](const auto& p) { return p.first == e.bucket; });
            SDL_DestroyTexture(e.texture);
            used -= e.bytes;
            lru.pop_back();
        }
    }

    void Clear() {
        for (Entry& e : lru) SDL_DestroyTexture(e.texture);
        lru.clear();
        used = 0;
        for (auto& [path, info] : paths) info.textures.clear();
        if (placeholder) SDL_DestroyTexture(placeholder);
        placeholder = nullptr;
    }

    SDL_Texture* Get(const std::string& path, int widthPx, int heightPx) {
        if (!renderer) return nullptr;
        PathInfo& info = paths[path];
        if (info.state == State::Invalid) return Placeholder();
        glm::ivec2 bucket{BucketSide(widthPx), BucketSide(heightPx)};
        for (auto& [b, it] : info.textures)
            if (b == bucket) {
                lru.splice(lru.begin(), lru, it);
                return it->texture;
            }
        SDL_Surface* s = Rasterize(path, info, bucket);
        if (!s) return Placeholder();
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        std::size_t bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
        SDL_FreeSurface(s);
        if (!t) {
            MarkInvalid(path, info, std::string("could not become a texture (") + SDL_GetError() + ")");
            return Placeholder();
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        lru.push_front({path, bucket, t, bytes});
        info.textures.emplace_back(bucket, lru.begin());
        used += bytes;
        Evict();
        return t;
    }
};

SpriteCache::SpriteCache(SDL_Renderer* renderer, Log& log, std::string assetRoot)
    : impl_(new Impl(renderer, log, std::move(assetRoot))) {}

SpriteCache::~SpriteCache() {
    impl_->Clear();
    delete impl_;
}

SDL_Texture* SpriteCache::Get(const std::string& path, int widthPx, int heightPx) {
    return impl_->Get(path, widthPx, heightPx);
}

glm::vec2 SpriteCache::NaturalSize(const std::string& path) { return impl_->Natural(path, impl_->paths[path]); }

bool SpriteCache::IsValid(const std::string& path) {
    Impl::PathInfo& info = impl_->paths[path];
    if (info.state == Impl::State::Unknown) {
        // A tiny rasterization is the only sure test that the rasterizer accepts the file.
        if (SDL_Surface* s = impl_->Rasterize(path, info, {1, 1})) SDL_FreeSurface(s);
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

void SpriteCache::Clear() { impl_->Clear(); }

void SpriteCache::SetRenderer(SDL_Renderer* renderer) {
    impl_->Clear();
    impl_->renderer = renderer;
}

}  // namespace engine
