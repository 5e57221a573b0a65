#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/handles.h"
#include "platform/render/graphics_device.h"

namespace Pelloran::UI {

// A shape as a signed distance in pixels: negative inside, positive outside.
using IconShape = std::function<float(Platform::Vector2 p)>;

// A small software painter for the kit's code-made art: shapes given as distance fields, laid over one
// another with gradients, rims, bevels, gloss and soft shadows, anti-aliased by their distance. Rows go
// bottom first, like the canvas, so the same cell maths reads an authored atlas later.
class IconCanvas {
public:
    IconCanvas(int32_t width, int32_t height);
    // A finished painting from its pixels (rows bottom first), as read back from the painting store.
    static IconCanvas FromPixels(int32_t width, int32_t height, std::vector<Platform::Canvas::Color32> pixels);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Confines the following layers to a cell of an atlas; shapes are then in the cell's own pixels.
    void SetCell(Platform::Rect cell) {
        cell_ = cell;
        clip_ = {0, 0, cell.width, cell.height};
    }
    // Confines the following layers further to a rectangle of the cell, to spare the pixels a small
    // shape cannot reach.
    void SetClip(Platform::Rect clip) { clip_ = clip; }
    void ClearClip() { clip_ = {0, 0, cell_.width, cell_.height}; }
    Platform::Rect Clip() const { return clip_; }
    // Sets every pixel, clear ones included: the colour a clear pixel keeps is what bilinear filtering
    // blends a soft edge toward.
    void ClearTo(Platform::Color color);

    // A fill shaded from `bottom` at y0 to `top` at y1 (cell pixels).
    void Fill(const IconShape& shape, Platform::Color top, Platform::Color bottom, float y0, float y1);
    void Fill(const IconShape& shape, Platform::Color color) { Fill(shape, color, color, 0, 1); }
    // A fill whose colour the caller works out at each point (cell pixels), for shading no gradient gives.
    void Fill(const IconShape& shape, const std::function<Platform::Color(Platform::Vector2 p)>& shade);
    // A soft blot of the shape moved by offset and blurred over `soft` pixels.
    void Shadow(const IconShape& shape, Platform::Vector2 offset, float soft, Platform::Color color);
    // A band of `width` around the shape's edge.
    void Stroke(const IconShape& shape, float width, Platform::Color color);
    // Lights the inner edge from the top left and shades it from the bottom right, `band` pixels deep.
    void Bevel(const IconShape& shape, float band, float strength);
    // A white sheen over the upper part of the shape, fading downwards from y1 to y0.
    void Gloss(const IconShape& shape, float y0, float y1, float alpha);
    // A radial light: colour at the centre fading to nothing at the radius.
    void Glow(Platform::Vector2 centre, float radius, Platform::Color color);

    // The finished emblem look: shadow, dark rim, gradient body, bevel and gloss in one call.
    void Emblem(const IconShape& shape, Platform::Color top, Platform::Color bottom, Platform::Color rim, float y0,
                float y1, float rimWidth);

    // Lays the colour over one pixel of the whole canvas at that coverage (0..1); outside pixels are
    // skipped.
    void Over(int32_t x, int32_t y, Platform::Color color, float coverage);

    const std::vector<Platform::Canvas::Color32>& Pixels() const { return pixels_; }
    Platform::Canvas::Color32 At(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

    // A new readable texture holding the pixels.
    std::shared_ptr<Platform::Render::Texture2D> Upload(Platform::Render::IGraphicsDevice& device,
                                                        const std::string& name) const;

    // Shapes.
    static IconShape Circle(Platform::Vector2 centre, float radius);
    static IconShape Box(Platform::Vector2 centre, Platform::Vector2 half, float round);
    static IconShape Capsule(Platform::Vector2 a, Platform::Vector2 b, float radius);
    // A polygon of any winding; round widens it by that many pixels with rounded corners.
    static IconShape Polygon(std::vector<Platform::Vector2> points, float round = 0);
    static IconShape Star(Platform::Vector2 centre, float outer, float inner, int32_t points, float turn);
    static IconShape Ring(Platform::Vector2 centre, float radius, float width);
    static IconShape Union(IconShape a, IconShape b);
    static IconShape Cut(IconShape a, IconShape b);
    static IconShape Intersect(IconShape a, IconShape b);
    // The shape turned about the centre (positive turns clockwise on the canvas's y-down grid).
    static IconShape Rotate(IconShape shape, Platform::Vector2 centre, float radians);
    // The shape widened (or, negative, narrowed) by that many pixels.
    static IconShape Grow(IconShape shape, float by);

private:
    void Blend(int32_t x, int32_t y, Platform::Color c, float coverage);
    template <typename F>
    void Each(F&& pixel);

    int32_t width_;
    int32_t height_;
    Platform::Rect cell_;
    Platform::Rect clip_;
    std::vector<Platform::Color> linear_;
    std::vector<Platform::Canvas::Color32> pixels_;
};

// A texture the kit reads by resource path: the authored PNG when one ships, else the same geometry
// painted in code, so callers cut the same cells either way. Kept per UI kit generation.
struct KitTextures {
    using Painter = std::function<void(IconCanvas& canvas)>;
    static Platform::Canvas::TextureHandle Get(std::string_view resourcePath, int32_t width, int32_t height,
                                               const Painter& paint);
    // The same texture, for callers that keep or measure it.
    static std::shared_ptr<Platform::Render::Texture2D> Texture(std::string_view resourcePath, int32_t width,
                                                                int32_t height, const Painter& paint);
    // A texture always painted in code, never looked up among the assets.
    static std::shared_ptr<Platform::Render::Texture2D> CodeOnly(std::string_view name, int32_t width, int32_t height,
                                                                 const Painter& paint);
    // The authored texture at the path, looked up once per generation; none when it does not ship.
    static std::optional<Platform::Canvas::TextureHandle> Authored(std::string_view resourcePath);
    // The pixels a path was painted with (tests and the gallery read them); none for authored art.
    static const IconCanvas* Painted(std::string_view resourcePath);
};

} // namespace Pelloran::UI
