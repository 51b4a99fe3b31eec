// Compares two PNG screenshots pixel by pixel: how many pixels differ and by how much.
// Exit status 0 when identical, 1 when they differ, 2 when a file cannot be read.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace {

// Returns a surface the caller must free, or null when loading or converting fails.
SDL_Surface* LoadRgba(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "screenshot_diff: cannot read %s (%s)\n", path, IMG_GetError());
        return nullptr;
    }
    // This format fixes the byte order as R, G, B, A, so files stored with different pixel layouts
    // can be compared byte by byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot_diff BEFORE.png AFTER.png\n");
        return 2;
    }
    SDL_Surface* a = LoadRgba(argv[1]);
    SDL_Surface* b = LoadRgba(argv[2]);
    // Stays 2 unless both images load.
    int status = 2;
    // Different sizes count as a difference, and no pixels are compared.
    if (a && b && (a->w != b->w || a->h != b->h)) {
        std::printf("%s: sizes differ (%dx%d, %dx%d)\n", argv[2], a->w, a->h, b->w, b->h);
        status = 1;
    } else if (a && b) {
        long differing = 0;
        int worst = 0;
        for (int y = 0; y < a->h; ++y) {
            // Rows are found by pitch, the bytes per row, which can exceed four times the width
            // because of padding.
            const auto* pa = static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
            for (int x = 0; x < a->w * 4; x += 4) {
                int d = 0;
                // A pixel's difference is its largest channel difference, alpha included: (10, 20,
                // 30, 255) against (12, 20, 25, 255) gives 5. The bytes are promoted to int before
                // subtracting, so a negative result does not wrap.
                for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(pa[x + k] - pb[x + k]));
                if (d > 0) ++differing;
                worst = std::max(worst, d);
            }
        }
        const long total = static_cast<long>(a->w) * a->h;
        std::printf("%s: %ld of %ld pixels differ (%.2f%%), largest channel difference %d\n", argv[2], differing, total,
                    100.0 * static_cast<double>(differing) / static_cast<double>(total), worst);
        status = differing == 0 ? 0 : 1;
    }
    // Either may be null here, when only one file loaded.
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return status;
}
