#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/rect.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::Platform::Canvas {

// Plain handles a renderer resolves. Id 0 is the renderer's plain white texture / default material.
struct TextureHandle {
    uint32_t id = 0;
    int32_t width = 1;
    int32_t height = 1;
    std::string name;
    bool operator==(const TextureHandle& o) const { return id == o.id; }
};

// A sprite cut from a texture: its pixel rectangle, pivot, pixels per unit and nine-slice border
// (left, bottom, right, top in pixels).
struct Sprite {
    std::string name;
    TextureHandle texture;
    Rect rect;                 // in texture pixels
    Vector2 pivot{0.5f, 0.5f}; // normalised
    float pixelsPerUnit = 100.0f;
    Vector4 border; // x left, y bottom, z right, w top
    // Above 0 when the sprite is painted white with the alpha of a rounded rectangle over its whole
    // rectangle: clamp(roundedRadius + roundedEdge - d, 0, 1) at a texel centre whose distance from the
    // rectangle shrunk by the radius is d. A renderer may work that out per pixel instead of sampling.
    float roundedRadius = 0;
    float roundedEdge = 0;

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of the sprite's rectangle.
    Rect UvRect() const {
        const float tw = static_cast<float>(texture.width > 0 ? texture.width : 1);
        const float th = static_cast<float>(texture.height > 0 ? texture.height : 1);
        return {rect.x / tw, rect.y / th, rect.width / tw, rect.height / th};
    }
};
using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite covering a whole texture.
SpriteRef MakeSprite(std::string name, TextureHandle texture, Vector4 border = {}, float pixelsPerUnit = 100.0f);

struct MaterialHandle {
    uint32_t id = 0;
    std::string name;
    bool operator==(const MaterialHandle& o) const { return id == o.id; }
};

struct FontHandle {
    uint32_t id = 0;
    std::string name;
    bool operator==(const FontHandle& o) const { return id == o.id; }
};

} // namespace Pelloran::Platform::Canvas
