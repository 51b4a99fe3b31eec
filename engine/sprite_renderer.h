#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/color.h"
#include "engine/drawable.h"

namespace engine {

class SpriteCache;

// Draws one SVG sprite centred on its object, one world unit per 100 source pixels at
// the reference height. Sorted by sortingOrder, then by creation.
class SpriteRenderer : public Drawable {
public:
    // Path under assets/sprites/, e.g. "engine/star.svg"; empty draws nothing.
    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // Size in world units; zero takes the SVG's own size at 100 px per unit. With only
    // one of them set the other follows the SVG's aspect.
    float width = 0.0f;
    float height = 0.0f;
    // Carries the sprite's edges out to the edges of the view (see DrawEdgeBleed), so a
    // backdrop sized for the design shape covers a wider or taller screen. Only while the
    // sprite is not turned.
    bool bleedToEdges = false;

    static constexpr float kPixelsPerUnit = 100.0f;

    void Draw(RenderContext& context) override;

    // The drawn size in world units before the transform's scale.
    glm::vec2 SizeIn(SpriteCache& sprites) const;

    // One sprite quad of size world units centred on localToWorld's origin. With a
    // lastPx (the drawn pixel size of the same drawable's last draw), an axis-aligned
    // sprite whose size rests is copied from a texture of exactly its size; one whose size
    // changed since, or a turned one, is scaled from a bucket texture.
    static void DrawQuad(RenderContext& context, const std::string& sprite, const glm::mat4& localToWorld,
                         glm::vec2 size, const Color& color, bool flipX = false, bool flipY = false,
                         glm::ivec2* lastPx = nullptr);

private:
    glm::ivec2 lastPx_{0};
    // resting: DrawQuad drew the exact texture this frame.
    void Bleed(RenderContext& context, const glm::mat4& localToWorld, glm::vec2 size, bool resting) const;
};

}  // namespace engine
