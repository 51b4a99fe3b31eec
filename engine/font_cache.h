#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// The TrueType fonts of one world, opened on first use at each pixel size. A font that will
// not open is logged once by path; asking again answers null without trying.
class FontCache {
public:
    explicit FontCache(Log& log) : log_(&log) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Fonts kept open at once; the least recently used one closes first.
    static constexpr std::size_t kMaxOpen = 24;

    // path empty: the default font. Null when it cannot be opened; valid until the next Get.
    TTF_Font* Get(const std::string& path, int pixelSize);

    std::size_t openCount() const { return fonts_.size(); }

    // DejaVu Sans Bold from the system's fonts-dejavu-core, else DejaVu Sans; empty if neither.
    static std::string DefaultFontPath();

private:
    bool Start();
    void EvictLeastUsed();

    struct Open {
        TTF_Font* font;
        std::uint64_t lastUse;
    };

    Log* log_;
    bool started_ = false;
    bool startFailed_ = false;
    std::uint64_t uses_ = 0;
    // A text that grows in a scale tween asks for every pixel size on the way; keep a few.
    std::map<std::pair<std::string, int>, Open> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine
