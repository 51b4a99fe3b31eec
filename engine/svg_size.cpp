/*
 * Finds the size an SVG states by scanning the text of its first svg tag, without a full XML
 * parse. Parse cuts out the tag, Attribute picks raw values from it, Length and ViewBoxSize turn
 * those into numbers, and Checked narrows the chosen pair to floats. A width or height that cannot
 * be read counts as absent, so the viewBox can still supply the size.
 */
#include "engine/svg_size.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A length a float holds and a picture can have.
bool Usable(double v) { return std::isfinite(v) && v > 0 && v <= std::numeric_limits<float>::max(); }

// The value of name="..." (or '...') inside one tag; the name must start a word so
// "width" does not match "stroke-width".
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Testing for position 0 first also keeps the look at the preceding character inside the
        // tag.
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A length in CSS pixels at 96 dpi; nothing for percentages, font units and junk.
std::optional<double> Length(std::string_view text) {
    // strtod needs a terminated string, which a string_view does not promise. The copy must
    // outlive unit, which points into it.
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !Usable(v)) return std::nullopt;
    std::string_view unit(end);
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    double perUnit = 0;
    if (unit.empty() || unit == "px")
        perUnit = 1;
    else if (unit == "pt")
        perUnit = 96.0 / 72.0;
    else if (unit == "pc")
        perUnit = 16;
    else if (unit == "in")
        perUnit = 96;
    else if (unit == "cm")
        perUnit = 96.0 / 2.54;
    else if (unit == "mm")
        perUnit = 96.0 / 25.4;
    else
        return std::nullopt;
    // For example 72pt gives 72 * 96 / 72 = 96 pixels.
    return v * perUnit;
}

std::optional<glm::dvec2> ViewBoxSize(std::string_view text) {
    std::string s(text);
    // strtod skips spaces but not commas; with them replaced, "0,0,200,100" and "0 0 200 100" both
    // give 200 by 100.
    std::replace(s.begin(), s.end(), ',', ' ');
    const char* p = s.c_str();
    double v[4];
    for (double& x : v) {
        char* end = nullptr;
        x = std::strtod(p, &end);
        if (end == p) return std::nullopt;
        p = end;
    }
    // Only the last two numbers are the size; the first two are the origin and may be zero or
    // negative.
    if (!Usable(v[2]) || !Usable(v[3])) return std::nullopt;
    return glm::dvec2(v[2], v[3]);
}

// Judged after narrowing: a tiny double such as 1e-300 is positive but becomes 0 as a float.
std::optional<glm::vec2> Checked(double w, double h) {
    // Checked again here because scaling by a unit or an aspect can push a usable number out of
    // range.
    if (!Usable(w) || !Usable(h)) return std::nullopt;
    const glm::vec2 size(static_cast<float>(w), static_cast<float>(h));
    if (!(size.x > 0 && size.y > 0)) return std::nullopt;
    return size;
}

}  // namespace

std::optional<glm::vec2> SvgSize::Parse(std::string_view svg) {
    std::size_t open = svg.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    // A tag that is never closed is read to the end of the text.
    std::size_t close = svg.find('>', open);
    std::string_view tag =
        svg.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open);
    auto attr = [&](std::string_view name) -> std::optional<std::string_view> { return Attribute(tag, name); };
    std::optional<double> w, h;
    if (auto a = attr("width")) w = Length(*a);
    if (auto a = attr("height")) h = Length(*a);
    std::optional<glm::dvec2> box;
    if (auto a = attr("viewBox")) box = ViewBoxSize(*a);
    if (w && h) return Checked(*w, *h);
    // Width 50 with a 200 by 100 viewBox gives a height of 50 * 100 / 200 = 25.
    if (w && box) return Checked(*w, *w * box->y / box->x);
    if (h && box) return Checked(*h * box->x / box->y, *h);
    if (box) return Checked(box->x, box->y);
    return std::nullopt;
}

}  // namespace engine
