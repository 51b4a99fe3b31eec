#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// The size an SVG file states for itself, in CSS pixels at 96 dpi: its width and height,
// one of them with the viewBox's aspect, or else the viewBox. Nothing when it states none
// that is finite, positive and within a float.
class SvgSize {
public:
    static std::optional<glm::vec2> Parse(std::string_view svg);
};

}  // namespace engine
