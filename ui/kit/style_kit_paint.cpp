#include "ui/kit/style_kit_paint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

namespace {

// 0 at edge0, 1 at edge1, eased between.
float Ease(float edge0, float edge1, float x) {
    return Platform::Numbers::SmoothStep(Platform::Numbers::Clamp01((x - edge0) / (edge1 - edge0)));
}

} // namespace

PaintBuffer::PaintBuffer(int32_t width, int32_t height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color{1, 1, 1, 0}) {}

Color PaintBuffer::At(int32_t x, int32_t y) const {
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void PaintBuffer::Over(int32_t x, int32_t y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Color& d = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    const float out = a + d.a * (1 - a);
    // A fully clear pixel takes the colour as it is, so soft edges blend toward the colour, not black.
    auto channel = [&](float s, float under) { return (s * a + under * d.a * (1 - a)) / out; };
    d = {channel(color.r, d.r), channel(color.g, d.g), channel(color.b, d.b), out};
}

void PaintBuffer::WriteTo(Platform::Render::Texture2D& texture) const {
    std::vector<uint8_t>& raw = texture.RawData();
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Platform::Ui::Color32 c = Platform::Ui::ToColor32(pixels_[i]);
        raw[i * 4 + 0] = c.r;
        raw[i * 4 + 1] = c.g;
        raw[i * 4 + 2] = c.b;
        raw[i * 4 + 3] = c.a;
    }
}

float StyleKitPaint::RoundedBoxDistance(Vector2 p, Platform::Rect box, float radius) {
    const float r = std::min({radius, box.width / 2, box.height / 2});
    const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    const float qx = std::abs(p.x - cx) - (box.width / 2 - r), qy = std::abs(p.y - cy) - (box.height / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

Color StyleKitPaint::Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void StyleKitPaint::Plate(PaintBuffer& buffer, Platform::Rect box, const PlateLook& look) {
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(box.x)) - 1);
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(box.y)) - 1);
    const int32_t x1 = std::min(buffer.Width(), static_cast<int32_t>(std::ceil(box.x + box.width)) + 1);
    const int32_t y1 = std::min(buffer.Height(), static_cast<int32_t>(std::ceil(box.y + box.height)) + 1);
    const float top = box.y + box.height, bottom = box.y;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = RoundedBoxDistance(p, box, look.Radius);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            // The face: flat in the middle, lit toward the top edge and dimmed toward the bottom one.
            Color face = look.Face;
            const float fromTop = top - p.y, fromBottom = p.y - bottom;
            if (fromTop < look.Band) face = Mix(face, look.TopLight, Ease(look.Band, 0, fromTop));
            const float lip = look.BottomBand >= 0 ? look.BottomBand : look.Band;
            if (fromBottom < lip) face = Mix(face, look.BottomDim, Ease(lip, 0, fromBottom));
            // Under the rim a thin light, strongest along the upper half.
            const float inner = -d - look.RimWidth;
            if (inner >= 0 && inner < 2.5f) {
                const float upper = std::clamp((p.y - bottom) / std::max(1.0f, box.height), 0.0f, 1.0f);
                face = Mix(face, look.InnerLight, look.InnerLight.a * (1 - inner / 2.5f) * Ease(0.3f, 0.9f, upper));
                face.a = look.Face.a;
            }
            // The rim, blended in over the last pixel so its inner edge stays soft.
            const float rim = std::clamp(look.RimWidth + 0.5f + d, 0.0f, 1.0f);
            Color c = Mix(face, {look.Rim.r, look.Rim.g, look.Rim.b, std::max(look.Rim.a, face.a)}, rim * look.Rim.a);
            buffer.Over(x, y, c, coverage);
        }
    }
}

void StyleKitPaint::Glow(PaintBuffer& buffer, Vector2 centre, float radius, Color color) {
    const int32_t x0 = static_cast<int32_t>(centre.x - radius) - 1, x1 = static_cast<int32_t>(centre.x + radius) + 1;
    const int32_t y0 = static_cast<int32_t>(centre.y - radius) - 1, y1 = static_cast<int32_t>(centre.y + radius) + 1;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
            const float t = 1 - std::clamp(d / radius, 0.0f, 1.0f);
            if (t > 0) buffer.Over(x, y, color, t * t);
        }
}

void StyleKitPaint::Disc(PaintBuffer& buffer, Vector2 centre, float radius, Color color) {
    Ball(buffer, centre, radius, color, color);
}

void StyleKitPaint::Ball(PaintBuffer& buffer, Vector2 centre, float radius, Color lit, Color dim) {
    const int32_t x0 = static_cast<int32_t>(centre.x - radius) - 1, x1 = static_cast<int32_t>(centre.x + radius) + 1;
    const int32_t y0 = static_cast<int32_t>(centre.y - radius) - 1, y1 = static_cast<int32_t>(centre.y + radius) + 1;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre.x, dy = static_cast<float>(y) + 0.5f - centre.y;
            const float coverage = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const float t = std::clamp(0.5f + (dx - dy) / (2.6f * radius), 0.0f, 1.0f);
            buffer.Over(x, y, Mix(lit, dim, t), coverage);
        }
}

void StyleKitPaint::Ring(PaintBuffer& buffer, Vector2 centre, float radius, float width, Color color) {
    const float outer = radius + width / 2;
    const int32_t x0 = static_cast<int32_t>(centre.x - outer) - 1, x1 = static_cast<int32_t>(centre.x + outer) + 1;
    const int32_t y0 = static_cast<int32_t>(centre.y - outer) - 1, y1 = static_cast<int32_t>(centre.y + outer) + 1;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
            const float coverage = std::clamp(width / 2 - std::abs(d - radius) + 0.5f, 0.0f, 1.0f);
            if (coverage > 0) buffer.Over(x, y, color, coverage);
        }
}

void StyleKitPaint::Sparkle(PaintBuffer& buffer, Vector2 centre, float radius, Color color) {
    const int32_t x0 = static_cast<int32_t>(centre.x - radius) - 1, x1 = static_cast<int32_t>(centre.x + radius) + 1;
    const int32_t y0 = static_cast<int32_t>(centre.y - radius) - 1, y1 = static_cast<int32_t>(centre.y + radius) + 1;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const float dx = std::abs(static_cast<float>(x) + 0.5f - centre.x) / radius;
            const float dy = std::abs(static_cast<float>(y) + 0.5f - centre.y) / radius;
            // Two thin diamonds crossed: a glint whose arms taper to points.
            const float arm = std::max(1 - dx - 7 * dy, 1 - dy - 7 * dx);
            const float core = 1 - std::hypot(dx, dy) * 3.2f;
            const float v = std::clamp(std::max(arm * 2.2f, core), 0.0f, 1.0f);
            if (v > 0) buffer.Over(x, y, color, v);
        }
}

void StyleKitPaint::Polygon(PaintBuffer& buffer, const std::vector<Vector2>& points, Color top, Color bottom) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Either winding: the inside test follows the polygon's signed area.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float winding = area < 0 ? -1.0f : 1.0f;
    for (int32_t y = static_cast<int32_t>(minY) - 1; y <= static_cast<int32_t>(maxY) + 1; ++y)
        for (int32_t x = static_cast<int32_t>(minX) - 1; x <= static_cast<int32_t>(maxX) + 1; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The distance inside the nearest edge, for a one-pixel soft edge.
            float inside = 1e9f;
            for (size_t i = 0; i < points.size(); ++i) {
                const Vector2 a = points[i], b = points[(i + 1) % points.size()];
                const float ex = b.x - a.x, ey = b.y - a.y, len = std::max(1e-4f, std::hypot(ex, ey));
                inside = std::min(inside, winding * (ex * (p.y - a.y) - ey * (p.x - a.x)) / len);
            }
            const float coverage = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const float t = maxY > minY ? (p.y - minY) / (maxY - minY) : 0.5f;
            buffer.Over(x, y, Mix(bottom, top, std::clamp(t, 0.0f, 1.0f)), coverage);
        }
}

void StyleKitPaint::Star(PaintBuffer& buffer, Vector2 centre, float outer, float inner, Color top, Color bottom) {
    // Five kites from the centre, so each stays convex.
    for (int k = 0; k < 5; ++k) {
        const float a = Platform::Numbers::Pi / 2 + 2 * Platform::Numbers::Pi * static_cast<float>(k) / 5;
        const float l = a - Platform::Numbers::Pi / 5, r = a + Platform::Numbers::Pi / 5;
        const std::vector<Vector2> kite{centre,
                                        {centre.x + inner * std::cos(l), centre.y + inner * std::sin(l)},
                                        {centre.x + outer * std::cos(a), centre.y + outer * std::sin(a)},
                                        {centre.x + inner * std::cos(r), centre.y + inner * std::sin(r)}};
        Polygon(buffer, kite, top, bottom);
    }
}

namespace {

struct TextureCache {
    uint64_t generation = 0;
    std::map<std::string, std::shared_ptr<Platform::Render::Texture2D>, std::less<>> textures;
    std::map<std::string, Platform::Ui::SpriteRef, std::less<>> sprites;
    std::unique_ptr<Platform::Render::NullGraphicsDevice> fallback;
};

TextureCache& Cache() {
    static TextureCache cache;
    if (cache.generation != UiKit::Generation()) {
        cache.textures.clear();
        cache.sprites.clear();
        cache.generation = UiKit::Generation();
    }
    return cache;
}

std::shared_ptr<Platform::Render::Texture2D> Paint(Platform::Render::IGraphicsDevice& device, std::string_view name,
                                                   int32_t width, int32_t height,
                                                   const std::function<void(PaintBuffer&)>& paint) {
    auto texture = device.CreateTexture(width, height, Platform::Render::TextureFormat::RGBA32, std::string(name),
                                        Platform::Render::FilterMode::Bilinear);
    PaintBuffer buffer(width, height);
    paint(buffer);
    buffer.WriteTo(*texture);
    texture->Apply(true);
    return texture;
}

} // namespace

std::shared_ptr<Platform::Render::Texture2D>
StyleKitPaint::AuthoredOrPainted(std::string_view resource, int32_t width, int32_t height,
                                 const std::function<void(PaintBuffer&)>& paint) {
    TextureCache& cache = Cache();
    if (auto it = cache.textures.find(resource); it != cache.textures.end()) return it->second;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    if (Platform::Render::IGraphicsDevice* device = UiKit::Host().Device)
        texture = device->LoadTexture(Platform::AssetDatabase::Default(), resource);
    if (!texture) texture = Paint(PaintedSprite::DeviceOr(cache.fallback), resource, width, height, paint);
    cache.textures.emplace(std::string(resource), texture);
    return texture;
}

std::shared_ptr<Platform::Render::Texture2D> StyleKitPaint::Painted(std::string_view name, int32_t width,
                                                                    int32_t height,
                                                                    const std::function<void(PaintBuffer&)>& paint) {
    TextureCache& cache = Cache();
    const std::string key = "painted:" + std::string(name);
    if (auto it = cache.textures.find(key); it != cache.textures.end()) return it->second;
    auto texture = Paint(PaintedSprite::DeviceOr(cache.fallback), name, width, height, paint);
    cache.textures.emplace(key, texture);
    return texture;
}

Platform::Ui::SpriteRef StyleKitPaint::SlicedSprite(std::string_view name, int32_t size, float border,
                                                    const std::function<void(PaintBuffer&)>& paint) {
    TextureCache& cache = Cache();
    if (auto it = cache.sprites.find(name); it != cache.sprites.end()) return it->second;
    const auto texture = Painted(name, size, size, paint);
    auto sprite =
        Platform::Ui::MakeSprite(std::string(name), texture->Handle(), {border, border, border, border}, 100.0f);
    cache.sprites.emplace(std::string(name), sprite);
    return sprite;
}

} // namespace Pelloran::UI
