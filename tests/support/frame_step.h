#pragma once

namespace harness {

// One frame of a 60 Hz screen: what tests step a world by.
inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace harness
