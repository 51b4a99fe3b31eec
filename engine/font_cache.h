#pragma once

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

    // path empty: the default font. Null when it cannot be opened.
    TTF_Font* Get(const std::string& path, int pixelSize);

    // DejaVu Sans Bold from the system's fonts-dejavu-core, else DejaVu Sans; empty if neither.
    static std::string DefaultFontPath();

private:
    bool Start();

    Log* log_;
    bool started_ = false;
    bool startFailed_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine
