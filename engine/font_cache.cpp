/*
 * Opens fonts through SDL_ttf and keeps them by file and pixel size. Get answers from the map if
 * it can; otherwise it starts the library, checks and opens the file, and makes room before
 * storing the font. Failures are remembered, in startFailed_ for the library and in failed_ for a
 * file, so neither is tried or logged again.
 */
#include "engine/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/asset_file.h"
#include "engine/log.h"

namespace engine {

FontCache::~FontCache() {
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    if (started_) TTF_Quit();
}

std::string FontCache::DefaultFontPath() {
    static constexpr const char* kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::error_code ec;
    for (const char* p : kCandidates)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}

bool FontCache::Start() {
    if (started_) return true;
    if (startFailed_) return false;
    // TTF_Init counts its callers, so each world can start and stop it on its own.
    if (TTF_Init() != 0) {
        startFailed_ = true;
        log_->Info("Text is not drawn: SDL_ttf did not start (", TTF_GetError(), ")");
        return false;
    }
    started_ = true;
    return true;
}

TTF_Font* FontCache::Get(const std::string& path, int pixelSize) {
    // Resolved before the lookups, so an empty path and the default font's full path share one
    // entry. With no default font, the empty name itself lands in failed_.
    const std::string file = path.empty() ? DefaultFontPath() : path;
    if (failed_.count(file)) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    if (auto it = fonts_.find({file, pixelSize}); it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    if (!Start()) return nullptr;
    std::string why;
    const bool usable = !file.empty() && AssetFile::CheckFont(file, why);
    TTF_Font* font = usable ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
    if (!font) {
        failed_.insert(file);
        if (file.empty())
            log_->Info("Text is not drawn: no font found (install fonts-dejavu-core)");
        else
            log_->Info("Font \"", file, "\" could not be loaded (", usable ? TTF_GetError() : why.c_str(),
                       "); its text is not drawn");
        return nullptr;
    }
    // Evicts before inserting, so the new font cannot be the one closed and the count stays within
    // kMaxOpen.
    if (fonts_.size() >= kMaxOpen) EvictLeastUsed();
    fonts_[{file, pixelSize}] = Open{font, ++uses_};
    return font;
}

void FontCache::EvictLeastUsed() {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest == fonts_.end()) return;
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
}

}  // namespace engine
