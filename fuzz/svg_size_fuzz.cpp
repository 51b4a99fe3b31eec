// Arbitrary bytes as an SVG file: the size reader must never crash, and any size it gives
// is finite and positive.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/svg_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto got = engine::SvgSize::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (got && !(std::isfinite(got->x) && std::isfinite(got->y) && got->x > 0 && got->y > 0)) std::abort();
    return 0;
}
