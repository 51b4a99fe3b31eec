#pragma once

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/color.h"

namespace engine {

// Colours are kept as set (channels above 1 included); SDL gets them clamped to bytes.
inline Uint8 ColorByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

inline SDL_Color ToSdlColor(const Color& c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

}  // namespace engine
