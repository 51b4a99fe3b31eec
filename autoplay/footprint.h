#pragma once

#include <cstddef>

namespace autoplay {

// What a run left behind in the menu it came back to.
struct Footprint {
    double residentMB = 0.0;
    // Drawn pictures kept for reuse; the cache grows to its budget as new art is drawn.
    double spriteCacheMB = 0.0;
    std::size_t objects = 0;
    int tweens = 0;
    int routines = 0;
};

}  // namespace autoplay
