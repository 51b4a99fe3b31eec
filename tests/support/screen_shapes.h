#pragma once

#include <string>

#include <glm/glm.hpp>

namespace harness {

// The screen shapes a scene is looked at in: square, 4:3, 16:9 and 21:9.
inline const glm::ivec2 kScreenShapes[] = {{720, 720}, {1024, 768}, {1280, 720}, {2520, 1080}};

// "1280x720": a shape in a test's or a picture's name.
inline std::string ShapeName(glm::ivec2 shape) { return std::to_string(shape.x) + "x" + std::to_string(shape.y); }

}  // namespace harness
