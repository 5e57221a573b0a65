#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/render/texture.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::UI {

// How a rounded plate looks: a flat face between two bands that light its top and shade its bottom,
// a rim and a thin inner light under the rim.
struct PlateLook {
    Platform::Color Face;
    Platform::Color TopLight;  // the face's colour at the top edge
    Platform::Color BottomDim; // and at the bottom edge
    Platform::Color Rim;
    Platform::Color InnerLight;
    float Radius = 16;
    float RimWidth = 2.5f;
    // How far in from the top and the bottom edge the bands reach (the bottom one Band when not set);
    // the face is flat beyond.
    float Band = 30;
    float BottomBand = -1;
};

// The style kits' shapes and looks over the kit's painter.
struct StyleKitPaint {
    // Signed distance from the rounded box's edge, negative inside.
    static float RoundedBoxDistance(Platform::Vector2 p, Platform::Rect box, float radius);
    static Platform::Color Mix(Platform::Color a, Platform::Color b, float t);
    static Platform::Color Lighten(Platform::Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
    static Platform::Color Darken(Platform::Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }

    static void Plate(IconCanvas& canvas, Platform::Rect box, const PlateLook& look);
    // A soft round glow fading from the centre to nothing at the radius.
    static void Glow(IconCanvas& canvas, Platform::Vector2 centre, float radius, Platform::Color color);
    // A disc with a soft one-pixel edge.
    static void Disc(IconCanvas& canvas, Platform::Vector2 centre, float radius, Platform::Color color);
    // A disc shaded from a lit top-left to a dim bottom-right.
    static void Ball(IconCanvas& canvas, Platform::Vector2 centre, float radius, Platform::Color lit,
                     Platform::Color dim);
    // A four-pointed glint.
    static void Sparkle(IconCanvas& canvas, Platform::Vector2 centre, float radius, Platform::Color color);
    // A convex polygon, counter-clockwise, shaded by a vertical gradient.
    static void Polygon(IconCanvas& canvas, const std::vector<Platform::Vector2>& points, Platform::Color top,
                        Platform::Color bottom);
    // A five-pointed star.
    static void Star(IconCanvas& canvas, Platform::Vector2 centre, float outer, float inner, Platform::Color top,
                     Platform::Color bottom);
    static void Ring(IconCanvas& canvas, Platform::Vector2 centre, float radius, float width, Platform::Color color);

    // The authored texture at the resource when one ships, else one of that size painted in code, kept per
    // kit generation by KitTextures. The painting starts from clear white: the style kits' soft edges
    // were drawn to filter toward white, not black.
    static std::shared_ptr<Platform::Render::Texture2D>
    AuthoredOrPainted(std::string_view resource, int32_t width, int32_t height, const KitTextures::Painter& paint);
    // A texture painted in code from clear white likewise, never looked up among the assets.
    static std::shared_ptr<Platform::Render::Texture2D> Painted(std::string_view name, int32_t width, int32_t height,
                                                                const KitTextures::Painter& paint);
    // A painted sprite over a whole painted texture, sliced at the border.
    static Platform::Canvas::SpriteRef SlicedSprite(std::string_view name, int32_t size, float border,
                                                    const KitTextures::Painter& paint);
};

} // namespace Pelloran::UI
