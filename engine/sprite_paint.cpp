/*
 * Carries a recolouring of an SVG inside the sprite's path and applies it to the SVG text.
 * PaintedSprite writes the swaps as a suffix and ParseSpritePath reads them back, so the path
 * string alone tells one repainted picture from another. ApplyColourSwaps works on the text itself
 * and shares only the hex helpers with them.
 */
#include "engine/sprite_paint.h"

#include <cstdio>

namespace engine {

namespace {

constexpr std::string_view kPaint = "?paint=";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six hex digits at text[at], or -1.
long long Hex6(std::string_view text, std::size_t at) {
    if (at + 6 > text.size()) return -1;
    long long v = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        int d = HexDigit(text[at + i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

void AppendHex6(std::string& out, std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
    out += buf;
}

}  // namespace

// A paint part already in path is dropped, not merged, so with no swaps the plain file comes back.
std::string PaintedSprite(std::string_view path, std::span<const ColourSwap> swaps) {
    std::string out(ParseSpritePath(path).file);
    if (swaps.empty()) return out;
    out += kPaint;
    for (std::size_t i = 0; i < swaps.size(); ++i) {
        if (i) out += '.';
        AppendHex6(out, swaps[i].from);
        out += '-';
        AppendHex6(out, swaps[i].to);
    }
    return out;
}

SpritePath ParseSpritePath(std::string_view path) {
    SpritePath out;
    const std::size_t at = path.find(kPaint);
    out.file = std::string(path.substr(0, at));
    if (at == std::string_view::npos) return out;
    std::string_view rest = path.substr(at + kPaint.size());
    // Each swap is RRGGBB-RRGGBB, separated by dots.
    while (!rest.empty()) {
        // One swap fills 13 characters: six digits, a dash at index 6 and six more from index 7,
        // which puts the separating dot at index 13.
        const long long from = Hex6(rest, 0);
        const long long to = rest.size() >= 13 && rest[6] == '-' ? Hex6(rest, 7) : -1;
        // One bad swap also discards those read before it, so a caller gets the whole repaint or
        // the plain file.
        if (from < 0 || to < 0 || (rest.size() > 13 && rest[13] != '.')) {
            out.swaps.clear();
            return out;
        }
        out.swaps.push_back({static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)});
        rest.remove_prefix(rest.size() > 13 ? 14 : 13);
    }
    return out;
}

std::string ApplyColourSwaps(std::string_view svg, std::span<const ColourSwap> swaps) {
    std::string out;
    out.reserve(svg.size());
    for (std::size_t i = 0; i < svg.size(); ++i) {
        out += svg[i];
        if (svg[i] != '#') continue;
        const long long v = Hex6(svg, i + 1);
        // Only a whole six-digit colour: not the first six of a longer run.
        if (v < 0 || (i + 7 < svg.size() && HexDigit(svg[i + 7]) >= 0)) continue;
        // The first matching swap wins when two share a from colour. The '#' is already copied, so
        // skipping six digits leaves the loop just past the old colour.
        for (const ColourSwap& s : swaps)
            if (static_cast<std::uint32_t>(v) == s.from) {
                AppendHex6(out, s.to);
                i += 6;
                break;
            }
    }
    return out;
}

}  // namespace engine
