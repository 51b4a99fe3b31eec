#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

// Reading the numbers of command lines and settings: whole text or nothing.
namespace engine {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides whole numbers from 1 to kMaxScreenSide.
inline bool ParseScreenSize(const std::string& text, glm::ivec2& out) {
    constexpr int kMaxScreenSide = 8192;
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    out = {w, h};
    return true;
}

// Game seconds a frame steps: above 0 and no longer than the world lets a frame be.
inline bool ParseFrameStep(const std::string& text, double& out) {
    constexpr double kLongest = 1.0 / 3.0;
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v) || !(v > 0.0) || v > kLongest + 1e-6) return false;
    out = std::min(v, kLongest);
    return true;
}

}  // namespace engine
