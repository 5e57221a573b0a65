/*
 * Paints shapes in software and turns the results into cached textures. A shape is a distance
 * function: a layer call walks the pixels of the current cell and clip, turns the distance at the
 * pixel centre into coverage, and blends a colour into a premultiplied float buffer and its 8-bit
 * copy. Later layers lie over earlier ones, so call order matters. KitTextures looks a path up in
 * a cache tied to the kit generation, then tries authored art where allowed, and last takes a
 * painting from memory, the painting store or the painter.
 */
#include "ui/kit/icon_canvas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "platform/render/texture.h"
#include "ui/kit/painting_store.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

namespace {

// Maps distance to coverage over a one-pixel ramp centred on the edge: -0.5 or less gives 1, 0
// gives 0.5, and 0.5 or more gives 0.
float Cover(float distance) { return Platform::Numbers::Clamp01(0.5f - distance); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len = ab.SqrMagnitude();
    // Projects p onto the segment and clamps to its ends; if both ends coincide, t is 0 and the
    // result is the distance to a.
    const float t = len > 0 ? Platform::Numbers::Clamp01(Vector2::Dot(p - a, ab) / len) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

} // namespace

// Sizes below 1 become 1, so the buffers are never empty. The initialisers read members set before
// them, so they depend on the declaration order in the class.
IconCanvas::IconCanvas(int32_t width, int32_t height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)), cell_{0, 0, static_cast<float>(width_), static_cast<float>(height_)}, clip_(cell_),
      linear_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::Clear()), pixels_(linear_.size()) {}

IconCanvas IconCanvas::FromPixels(int32_t width, int32_t height, std::vector<Platform::Canvas::Color32> pixels) {
    IconCanvas canvas(width, height);
    // A pixel count that does not fit the size yields a clear canvas.
    if (pixels.size() != canvas.pixels_.size()) return canvas;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Platform::Canvas::Color32 p = pixels[i];
        const float a = static_cast<float>(p.a) / 255.0f;
        // Premultiplies the straight colours to suit linear_: (255, 0, 0, 128) becomes about (0.5,
        // 0, 0, 0.5).
        canvas.linear_[i] = {static_cast<float>(p.r) / 255.0f * a, static_cast<float>(p.g) / 255.0f * a,
                             static_cast<float>(p.b) / 255.0f * a, a};
    }
    // The bytes are kept as given, including the colour of fully clear pixels, which linear_ loses
    // when it multiplies by zero alpha.
    canvas.pixels_ = std::move(pixels);
    return canvas;
}

// Intersects clip, cell and canvas, then calls pixel with canvas coordinates and the pixel centre
// in cell coordinates. With a cell at x = 64 and a clip starting at 10, x starts at 74 and p.x at
// 10.5. Floor and ceil widen the area to whole pixels, so one that the border only partly covers
// is still visited.
template <typename F>
void IconCanvas::Each(F&& pixel) {
    const float left = cell_.x + std::max(0.0f, clip_.x), bottom = cell_.y + std::max(0.0f, clip_.y);
    const float right = cell_.x + std::min(cell_.width, clip_.x + clip_.width);
    const float top = cell_.y + std::min(cell_.height, clip_.y + clip_.height);
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(left)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(bottom)));
    const int32_t x1 = std::min(width_, static_cast<int32_t>(std::ceil(right)));
    const int32_t y1 = std::min(height_, static_cast<int32_t>(std::ceil(top)));
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            pixel(x, y, Vector2{static_cast<float>(x) + 0.5f - cell_.x, static_cast<float>(y) + 0.5f - cell_.y});
}

// Premultiplied "over", kept in floats until the pixels are read.
void IconCanvas::Blend(int32_t x, int32_t y, Color c, float coverage) {
    // There is no bounds check here: Each and Over keep x and y on the canvas.
    const float a = Platform::Numbers::Clamp01(c.a * coverage);
    if (a <= 0) return;
    const size_t i = static_cast<size_t>(y * width_ + x);
    Color& d = linear_[i];
    d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), a + d.a * (1 - a)};
    // Divides the alpha back out, because pixels_ holds straight colours: a premultiplied red of
    // 0.5 at alpha 0.5 is stored as full red.
    const float inv = d.a > 0 ? 1.0f / d.a : 0.0f;
    pixels_[i] = {Platform::Canvas::ToByte(d.r * inv), Platform::Canvas::ToByte(d.g * inv),
                  Platform::Canvas::ToByte(d.b * inv), Platform::Canvas::ToByte(d.a)};
}

void IconCanvas::Over(int32_t x, int32_t y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Blend(x, y, color, coverage);
}

void IconCanvas::ClearTo(Color color) {
    const float a = Platform::Numbers::Clamp01(color.a);
    // Covers the whole canvas whatever the cell or clip. The float buffer takes the premultiplied
    // colour, while pixels_ takes the straight one, so a clear colour keeps its red, green and
    // blue there.
    std::fill(linear_.begin(), linear_.end(), Color{color.r * a, color.g * a, color.b * a, a});
    std::fill(pixels_.begin(), pixels_.end(), Platform::Canvas::ToColor32(color));
}

void IconCanvas::Fill(const IconShape& shape, Color top, Color bottom, float y0, float y1) {
    // A span of almost zero is replaced by 1 to keep the division below finite. With y0 = 10 and
    // y1 = 30, a pixel at 15 lies a quarter of the way from bottom to top.
    const float span = std::abs(y1 - y0) > 1e-3f ? y1 - y0 : 1.0f;
    Each([&](int32_t x, int32_t y, Vector2 p) {
        const float c = Cover(shape(p));
        if (c > 0) Blend(x, y, Platform::Canvas::Lerp(bottom, top, (p.y - y0) / span), c);
    });
}

void IconCanvas::Fill(const IconShape& shape, const std::function<Color(Vector2 p)>& shade) {
    Each([&](int32_t x, int32_t y, Vector2 p) {
        const float c = Cover(shape(p));
        if (c > 0) Blend(x, y, shade(p), c);
    });
}

void IconCanvas::Shadow(const IconShape& shape, Vector2 offset, float soft, Color color) {
    const float s = std::max(0.5f, soft);
    Each([&](int32_t x, int32_t y, Vector2 p) {
        // Sampling at p - offset moves the shape by offset. The ramp is 2 * s pixels wide: with
        // soft = 4, coverage is 1 at distance -4, 0.5 on the edge and 0 at 4.
        const float d = shape(p - offset);
        const float c = Platform::Numbers::SmoothStep(Platform::Numbers::Clamp01(0.5f - d / (2 * s)));
        if (c > 0) Blend(x, y, color, c);
    });
}

void IconCanvas::Stroke(const IconShape& shape, float width, Color color) {
    Each([&](int32_t x, int32_t y, Vector2 p) {
        // The absolute distance centres the band on the edge, half of it on each side: a width of
        // 4 is solid up to 1.5 pixels away and gone at 2.5.
        const float c = Cover(std::abs(shape(p)) - width / 2);
        if (c > 0) Blend(x, y, color, c);
    });
}

void IconCanvas::Bevel(const IconShape& shape, float band, float strength) {
    // Points up and to the left, as y grows upwards, with a length close to 1.
    const Vector2 light = Vector2{-0.45f, 0.89f};
    Each([&](int32_t x, int32_t y, Vector2 p) {
        const float d = shape(p);
        if (d > 0.5f || d < -band) return;
        // Differences across 1.5 pixels estimate the gradient, which points outwards over the
        // nearest edge. Where it vanishes, as at a circle's centre, there is no direction to light
        // and the pixel is skipped.
        const float gx = shape(p + Vector2{0.75f, 0}) - shape(p - Vector2{0.75f, 0});
        const float gy = shape(p + Vector2{0, 0.75f}) - shape(p - Vector2{0, 0.75f});
        const float len = std::sqrt(gx * gx + gy * gy);
        if (len <= 1e-5f) return;
        const float facing = (gx * light.x + gy * light.y) / len; // +1 where the edge faces the light
        // Falls from 1 at the edge to 0 at band pixels inside: with a band of 4, a pixel 1 deep
        // gets 0.75.
        const float depth = 1 - Platform::Numbers::Clamp01(-d / band);
        const float c = Cover(d) * depth * std::abs(facing) * strength;
        Blend(x, y, facing > 0 ? Color{1, 1, 0.96f, 1} : Color{0.05f, 0.02f, 0.08f, 1}, facing > 0 ? c : c * 0.8f);
    });
}

void IconCanvas::Gloss(const IconShape& shape, float y0, float y1, float alpha) {
    const float span = std::abs(y1 - y0) > 1e-3f ? y1 - y0 : 1.0f;
    Each([&](int32_t x, int32_t y, Vector2 p) {
        const float t = (p.y - y0) / span;
        if (t <= 0) return;
        // Adding 1.5 holds the sheen back from the edge: it begins 1 pixel inside and reaches full
        // coverage at 2. Above y1 the clamp keeps it at alpha.
        const float c = Cover(shape(p) + 1.5f) * Platform::Numbers::SmoothStep(Platform::Numbers::Clamp01(t)) * alpha;
        if (c > 0) Blend(x, y, Color::White(), c);
    });
}

void IconCanvas::Glow(Vector2 centre, float radius, Color color) {
    const Platform::Rect saved = clip_;
    const float left = std::max(saved.x, centre.x - radius - 1), bottom = std::max(saved.y, centre.y - radius - 1);
    const float right = std::min(saved.x + saved.width, centre.x + radius + 1);
    const float top = std::min(saved.y + saved.height, centre.y + radius + 1);
    if (right <= left || top <= bottom) return;
    // Narrows the walk to the light's bounding square within the caller's clip, which is put back
    // afterwards. The return above comes before this change, so it has nothing to restore.
    clip_ = {left, bottom, right - left, top - bottom};
    Each([&](int32_t x, int32_t y, Vector2 p) {
        const float t = 1 - Platform::Numbers::Clamp01((p - centre).Magnitude() / std::max(radius, 0.5f));
        // Squaring makes the light drop quickly: halfway to the radius, coverage is a quarter.
        if (t > 0) Blend(x, y, color, t * t);
    });
    clip_ = saved;
}

void IconCanvas::Emblem(const IconShape& shape, Color top, Color bottom, Color rim, float y0, float y1,
                        float rimWidth) {
    // The layers go from back to front. The body hides all of the widened rim except its outer
    // rimWidth pixels, and bevel and gloss need the body already in place.
    Shadow(shape, {0, -rimWidth * 1.2f}, rimWidth * 1.6f, Color{0.03f, 0.02f, 0.1f, 0.55f});
    Fill([&](Vector2 p) { return shape(p) - rimWidth; }, rim);
    Fill(shape, top, bottom, y0, y1);
    Bevel(shape, std::max(2.0f, rimWidth * 1.4f), 0.55f);
    Gloss(shape, y0 + (y1 - y0) * 0.5f, y1, 0.32f);
}

std::shared_ptr<Platform::Render::Texture2D> IconCanvas::Upload(Platform::Render::IGraphicsDevice& device,
                                                                const std::string& name) const {
    auto texture = device.CreateTexture(width_, height_, Platform::Render::TextureFormat::RGBA32, name,
                                        Platform::Render::FilterMode::Bilinear);
    texture->SetPixels32(pixels_);
    texture->Apply(false);
    return texture;
}

IconShape IconCanvas::Circle(Vector2 centre, float radius) {
    return [centre, radius](Vector2 p) { return (p - centre).Magnitude() - radius; };
}

IconShape IconCanvas::Box(Vector2 centre, Vector2 half, float round) {
    return [centre, half, round](Vector2 p) {
        // The rounding is taken off the half size here and given back in the return, so corners
        // become round while the straight sides stay at `half`.
        const float qx = std::abs(p.x - centre.x) - half.x + round, qy = std::abs(p.y - centre.y) - half.y + round;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - round;
    };
}

IconShape IconCanvas::Capsule(Vector2 a, Vector2 b, float radius) {
    return [a, b, radius](Vector2 p) { return SegmentDistance(p, a, b) - radius; };
}

IconShape IconCanvas::Polygon(std::vector<Vector2> points, float round) {
    return [points = std::move(points), round](Vector2 p) {
        float best = Platform::Numbers::FloatMax;
        bool inside = false;
        const size_t n = points.size();
        // j trails i by one, which includes the edge between the last and first points. With no
        // points the loop does not run and the huge distance covers nothing.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2 a = points[i], b = points[j];
            best = std::min(best, SegmentDistance(p, a, b));
            // Even-odd test: an edge crossed by a ray to the right of p flips the result, so
            // winding does not matter. The uneven comparison skips horizontal edges, which would
            // divide by zero, and counts a shared corner once.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return (inside ? -best : best) - round;
    };
}

IconShape IconCanvas::Star(Vector2 centre, float outer, float inner, int32_t points, float turn) {
    std::vector<Vector2> corners;
    for (int32_t i = 0; i < points * 2; ++i) {
        // Starts straight up when turn is 0 and alternates outer and inner corners: five points
        // give ten corners, 36 degrees apart.
        const float a = turn + Platform::Numbers::Pi / 2 +
                        Platform::Numbers::Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(std::move(corners));
}

IconShape IconCanvas::Ring(Vector2 centre, float radius, float width) {
    return [centre, radius, width](Vector2 p) { return std::abs((p - centre).Magnitude() - radius) - width / 2; };
}

// The minimum keeps the sign and the outer edge right, but deep in an overlap it is not the exact
// distance, which matters to layers that read far from the edge, such as Bevel.
IconShape IconCanvas::Union(IconShape a, IconShape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside, so the maximum is negative only inside a and outside b.
IconShape IconCanvas::Cut(IconShape a, IconShape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); };
}
IconShape IconCanvas::Intersect(IconShape a, IconShape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

IconShape IconCanvas::Rotate(IconShape shape, Vector2 centre, float radians) {
    // The sample point is turned back by the angle instead of turning the shape; sine and cosine
    // are worked out once, not per pixel.
    const float c = std::cos(-radians), s = std::sin(-radians);
    return [shape = std::move(shape), centre, c, s](Vector2 p) {
        const Vector2 d = p - centre;
        return shape(centre + Vector2{d.x * c - d.y * s, d.x * s + d.y * c});
    };
}

IconShape IconCanvas::Grow(IconShape shape, float by) {
    return [shape = std::move(shape), by](Vector2 p) { return shape(p) - by; };
}

namespace {

// A canvas is present only for art painted in code, and Authored tells the two kinds apart by it.
// A null texture records a lookup that found nothing.
struct PaintedTexture {
    std::shared_ptr<Platform::Render::Texture2D> texture;
    std::shared_ptr<const IconCanvas> canvas;
};

struct TextureCache {
    uint64_t generation = 0;
    std::unique_ptr<Platform::Render::NullGraphicsDevice> fallback;
    std::map<std::string, PaintedTexture, std::less<>> entries;
};

TextureCache& Cache() {
    static TextureCache cache;
    // Entries from an earlier generation are dropped before any lookup, while the fallback device
    // is kept.
    if (cache.generation != UiKit::Generation()) {
        cache.entries.clear();
        cache.generation = UiKit::Generation();
    }
    return cache;
}

// A painting depends on its key and size alone, so it outlives the kit generation whose texture shows
// it: a later host (each test's, in a test program) uploads the same pixels again instead of painting.
std::shared_ptr<const IconCanvas> Painting(std::string_view key, int32_t width, int32_t height,
                                           const KitTextures::Painter& paint) {
    static std::map<std::string, std::shared_ptr<const IconCanvas>, std::less<>> paintings;
    std::string name(key);
    // The size is part of the name, so "icon@64x64" and "icon@128x128" are separate paintings.
    // Under a name already known, the painter passed in is not run.
    name += '@' + std::to_string(width) + 'x' + std::to_string(height);
    if (const auto found = paintings.find(name); found != paintings.end()) return found->second;
    std::shared_ptr<IconCanvas> canvas;
    if (auto stored = PaintingStore::Read(name, width, height)) {
        canvas = std::make_shared<IconCanvas>(std::move(*stored));
    } else {
        canvas = std::make_shared<IconCanvas>(width, height);
        paint(*canvas);
        PaintingStore::Write(name, *canvas);
    }
    paintings.insert_or_assign(std::move(name), canvas);
    return canvas;
}

// Authored art is looked up only when `authored` is set; the painted canvas is kept beside its texture.
std::shared_ptr<Platform::Render::Texture2D> Find(std::string_view key, bool authored, int32_t width, int32_t height,
                                                  const KitTextures::Painter& paint) {
    TextureCache& cache = Cache();
    // The size is not part of this key, so the first request in a generation fixes it. An entry
    // without a texture, as Authored can leave, is not a hit and may still be painted.
    if (auto found = cache.entries.find(key); found != cache.entries.end() && found->second.texture)
        return found->second.texture;
    PaintedTexture entry;
    Platform::Render::IGraphicsDevice* device = UiKit::Host().Device;
    if (device && authored) entry.texture = device->LoadTexture(Platform::AssetDatabase::Default(), key);
    if (!entry.texture) {
        if (!device) {
            if (!cache.fallback) cache.fallback = std::make_unique<Platform::Render::NullGraphicsDevice>();
            device = cache.fallback.get();
        }
        entry.canvas = Painting(key, width, height, paint);
        // The texture is named after the last path segment: "LobbyRefresh/HarborRelics" becomes
        // "HarborRelics".
        const size_t slash = key.rfind('/');
        entry.texture =
            entry.canvas->Upload(*device, std::string(slash == std::string_view::npos ? key : key.substr(slash + 1)));
    }
    // Copied first, because moving the entry into the cache would leave its texture pointer empty.
    auto texture = entry.texture;
    cache.entries.insert_or_assign(std::string(key), std::move(entry));
    return texture;
}

} // namespace

Platform::Canvas::TextureHandle KitTextures::Get(std::string_view resourcePath, int32_t width, int32_t height,
                                                 const Painter& paint) {
    return Find(resourcePath, true, width, height, paint)->Handle();
}

std::shared_ptr<Platform::Render::Texture2D> KitTextures::Texture(std::string_view resourcePath, int32_t width,
                                                                  int32_t height, const Painter& paint) {
    return Find(resourcePath, true, width, height, paint);
}

std::shared_ptr<Platform::Render::Texture2D> KitTextures::CodeOnly(std::string_view name, int32_t width, int32_t height,
                                                                   const Painter& paint) {
    // The prefix keeps these names apart from resource paths in the shared cache; Painted finds
    // them only under the prefixed key.
    return Find("painted:" + std::string(name), false, width, height, paint);
}

std::optional<Platform::Canvas::TextureHandle> KitTextures::Authored(std::string_view resourcePath) {
    TextureCache& cache = Cache();
    auto found = cache.entries.find(resourcePath);
    if (found == cache.entries.end()) {
        PaintedTexture entry;
        if (Platform::Render::IGraphicsDevice* device = UiKit::Host().Device)
            entry.texture = device->LoadTexture(Platform::AssetDatabase::Default(), resourcePath);
        // A failed lookup is stored as well, so asking again in this generation does not reach the
        // device.
        found = cache.entries.emplace(std::string(resourcePath), std::move(entry)).first;
    }
    // An entry with a canvas was painted in code by Find, so it does not count as authored.
    if (!found->second.texture || found->second.canvas) return std::nullopt;
    return found->second.texture->Handle();
}

// The caller does not own the canvas; the map in Painting keeps it alive even after the texture
// cache is cleared.
const IconCanvas* KitTextures::Painted(std::string_view resourcePath) {
    TextureCache& cache = Cache();
    const auto found = cache.entries.find(resourcePath);
    return found == cache.entries.end() ? nullptr : found->second.canvas.get();
}

} // namespace Pelloran::UI
