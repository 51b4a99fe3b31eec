#include "engine/font_cache.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/log.h"

namespace engine {

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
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
    const std::string file = path.empty() ? DefaultFontPath() : path;
    if (failed_.count(file)) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    if (auto it = fonts_.find({file, pixelSize}); it != fonts_.end()) return it->second;
    if (!Start()) return nullptr;
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        failed_.insert(file);
        if (file.empty())
            log_->Info("Text is not drawn: no font found (install fonts-dejavu-core)");
        else
            log_->Info("Font \"", file, "\" could not be loaded (", TTF_GetError(), "); its text is not drawn");
        return nullptr;
    }
    fonts_[{file, pixelSize}] = font;
    return font;
}

}  // namespace engine
