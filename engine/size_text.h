#pragma once

#include <charconv>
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

}  // namespace engine
