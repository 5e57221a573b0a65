/*
 * Paints the style kits' plates, discs, glints and stars, and turns such paintings into textures
 * and sprites. Most shapes are functions giving a distance from the edge, negative inside, which
 * the canvas fills with a flat colour, a gradient or a colour worked out per point. Before
 * filling, most painters narrow the canvas clip to the shape's surroundings and restore it
 * afterwards. The texture helpers clear the canvas, run the caller's painter and leave storage to
 * KitTextures, while sliced sprites are kept in a map here that is emptied when the kit generation
 * changes.
 */
#include "ui/kit/style_kit_paint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;

namespace {

// 0 at edge0, 1 at edge1, eased between.
float Ease(float edge0, float edge1, float x) {
    // The edges may be given in descending order: Ease(30, 0, x) is 1 at x = 0, 0.5 at 15 and 0
    // from 30 on. They must differ, since their difference is the divisor.
    return Platform::Numbers::SmoothStep(Platform::Numbers::Clamp01((x - edge0) / (edge1 - edge0)));
}

// Runs a layer with the clip narrowed to a box around its shape, so a small shape on a large atlas
// does not walk every pixel.
template <typename F>
void Within(IconCanvas& canvas, float left, float bottom, float right, float top, F&& layer) {
    // The new clip is the overlap with the current one, so nested calls can only shrink it: a clip
    // of 0 to 64 and a box of 50 to 80 leave 50 to 64. With no overlap the layer does not run at
    // all, so it should do nothing but paint.
    const Platform::Rect saved = canvas.Clip();
    const float x0 = std::max(saved.x, left), y0 = std::max(saved.y, bottom);
    const float x1 = std::min(saved.x + saved.width, right), y1 = std::min(saved.y + saved.height, top);
    if (x1 <= x0 || y1 <= y0) return;
    canvas.SetClip({x0, y0, x1 - x0, y1 - y0});
    layer();
    canvas.SetClip(saved);
}

template <typename F>
void Around(IconCanvas& canvas, Vector2 centre, float reach, F&& layer) {
    // The extra pixel on each side leaves room for the soft edge, which a tight box would cut off.
    Within(canvas, centre.x - reach - 1, centre.y - reach - 1, centre.x + reach + 1, centre.y + reach + 1,
           std::forward<F>(layer));
}

IconShape PlateShape(Platform::Rect box, float radius) {
    // The radius is capped at half the shorter side, so a 40 by 20 box asked for 16 gets 10 and
    // becomes a pill.
    const float r = std::min({radius, box.width / 2, box.height / 2});
    return IconCanvas::Box({box.x + box.width / 2, box.y + box.height / 2}, {box.width / 2, box.height / 2}, r);
}

constexpr Color ClearWhite{1, 1, 1, 0};

} // namespace

float StyleKitPaint::RoundedBoxDistance(Vector2 p, Platform::Rect box, float radius) {
    // This is the same shape that Plate fills, so distances measured here agree with a painted
    // plate's edge.
    return PlateShape(box, radius)(p);
}

Color StyleKitPaint::Mix(Color a, Color b, float t) { return Platform::Canvas::Lerp(a, b, t); }

void StyleKitPaint::Plate(IconCanvas& canvas, Platform::Rect box, const PlateLook& look) {
    // The distance is used twice: by the fill for coverage, and by the colour function to find how
    // deep a point lies under the edge.
    const IconShape shape = PlateShape(box, look.Radius);
    const float top = box.y + box.height, bottom = box.y;
    Within(canvas, box.x - 1, box.y - 1, box.x + box.width + 1, top + 1, [&] {
        canvas.Fill(shape, [&](Vector2 p) {
            const float d = shape(p);
            // The face: flat in the middle, lit toward the top edge and dimmed toward the bottom one.
            Color face = look.Face;
            const float fromTop = top - p.y, fromBottom = p.y - bottom;
            // With a band of 30, a point 15 below the top is halfway between TopLight and Face. On
            // a plate lower than its two bands together they overlap, and the bottom shade is
            // mixed over the top light.
            if (fromTop < look.Band) face = Mix(face, look.TopLight, Ease(look.Band, 0, fromTop));
            // Only a negative BottomBand falls back to Band; 0 is a real setting that leaves the
            // bottom unshaded.
            const float lip = look.BottomBand >= 0 ? look.BottomBand : look.Band;
            if (fromBottom < lip) face = Mix(face, look.BottomDim, Ease(lip, 0, fromBottom));
            // Under the rim a thin light, strongest along the upper half.
            const float inner = -d - look.RimWidth;
            // The light is 2.5 pixels deep, counted from the rim's inner edge. With a rim of 2.5,
            // a point 3.5 inside the edge has inner = 1 and gets 0.6 of the light.
            if (inner >= 0 && inner < 2.5f) {
                const float upper = std::clamp((p.y - bottom) / std::max(1.0f, box.height), 0.0f, 1.0f);
                // Nothing is added in the lowest 30 percent of the height, and the full light from
                // 90 percent up.
                face = Mix(face, look.InnerLight, look.InnerLight.a * (1 - inner / 2.5f) * Ease(0.3f, 0.9f, upper));
                // The mix also blends alpha, so the face's own is put back and the light cannot
                // change how opaque the plate is.
                face.a = look.Face.a;
            }
            // The rim, blended in over the last pixel so its inner edge stays soft.
            const float rim = std::clamp(look.RimWidth + 0.5f + d, 0.0f, 1.0f);
            // The rim takes the larger of the two alphas, so a half-clear rim tints an opaque face
            // without making a see-through ring in it. With a rim of 2.5 the blend is 0 at 3
            // pixels inside the edge, 0.5 at 2.5 and 1 from 2 outward.
            return Mix(face, {look.Rim.r, look.Rim.g, look.Rim.b, std::max(look.Rim.a, face.a)}, rim * look.Rim.a);
        });
    });
}

void StyleKitPaint::Glow(IconCanvas& canvas, Vector2 centre, float radius, Color color) {
    canvas.Glow(centre, radius, color);
}

void StyleKitPaint::Disc(IconCanvas& canvas, Vector2 centre, float radius, Color color) {
    // Equal colours at both ends make Ball's shading flat.
    Ball(canvas, centre, radius, color, color);
}

void StyleKitPaint::Ball(IconCanvas& canvas, Vector2 centre, float radius, Color lit, Color dim) {
    Around(canvas, centre, radius, [&] {
        canvas.Fill(IconCanvas::Circle(centre, radius), [&](Vector2 p) {
            // The blend runs along the diagonal: 0.5 at the centre, about -0.04 at the top-left
            // rim and 1.04 at the bottom-right, so both colours are reached just inside the rim.
            return Mix(lit, dim, 0.5f + (p.x - centre.x - (p.y - centre.y)) / (2.6f * radius));
        });
    });
}

void StyleKitPaint::Ring(IconCanvas& canvas, Vector2 centre, float radius, float width, Color color) {
    // The radius is the middle of the band, hence the half width added to the reach.
    Around(canvas, centre, radius + width / 2, [&] { canvas.Fill(IconCanvas::Ring(centre, radius, width), color); });
}

void StyleKitPaint::Sparkle(IconCanvas& canvas, Vector2 centre, float radius, Color color) {
    // Two thin diamonds crossed, a glint whose arms taper to points, over a small core. Not a true
    // distance: half a pixel less the glint's light, so the fill's coverage is that light.
    const IconShape glint = [centre, radius](Vector2 p) {
        const float dx = std::abs(p.x - centre.x) / radius, dy = std::abs(p.y - centre.y) / radius;
        // Each arm is seven times as long as it is wide and fades to nothing at the radius. Along
        // an arm at 0.8 of the radius the light is 0.2 * 2.2 = 0.44; nearer than about 0.55 it is
        // full.
        const float arm = std::max(1 - dx - 7 * dy, 1 - dy - 7 * dx);
        const float core = 1 - std::hypot(dx, dy) * 3.2f;
        return 0.5f - std::max(arm * 2.2f, core);
    };
    Around(canvas, centre, radius, [&] { canvas.Fill(glint, color); });
}

void StyleKitPaint::Polygon(IconCanvas& canvas, const std::vector<Vector2>& points, Color top, Color bottom) {
    if (points.size() < 3) return;
    // The bounds serve both as the clip box and as the ends of the gradient.
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const IconShape shape = IconCanvas::Polygon(points);
    Within(canvas, minX - 1, minY - 1, maxX + 1, maxY + 1, [&] {
        // A polygon with no height has no span for a gradient, so it takes the middle colour
        // instead.
        if (maxY > minY)
            canvas.Fill(shape, top, bottom, minY, maxY);
        else
            canvas.Fill(shape, Mix(bottom, top, 0.5f));
    });
}

void StyleKitPaint::Star(IconCanvas& canvas, Vector2 centre, float outer, float inner, Color top, Color bottom) {
    // Five kites from the centre, so each stays convex.
    for (int k = 0; k < 5; ++k) {
        // The first tip points straight up, at 90 degrees, with its inner corners at 54 and 126;
        // the next is at 162. Going centre, l, a, r keeps the counter-clockwise order that Polygon
        // asks for.
        const float a = Platform::Numbers::Pi / 2 + 2 * Platform::Numbers::Pi * static_cast<float>(k) / 5;
        const float l = a - Platform::Numbers::Pi / 5, r = a + Platform::Numbers::Pi / 5;
        const std::vector<Vector2> kite{centre,
                                        {centre.x + inner * std::cos(l), centre.y + inner * std::sin(l)},
                                        {centre.x + outer * std::cos(a), centre.y + outer * std::sin(a)},
                                        {centre.x + inner * std::cos(r), centre.y + inner * std::sin(r)}};
        // Polygon measures each kite on its own, so the gradient runs over each arm's height and
        // not over the whole star.
        Polygon(canvas, kite, top, bottom);
    }
}

std::shared_ptr<Platform::Render::Texture2D> StyleKitPaint::AuthoredOrPainted(std::string_view resource, int32_t width,
                                                                              int32_t height,
                                                                              const KitTextures::Painter& paint) {
    return KitTextures::Texture(resource, width, height, [&](IconCanvas& canvas) {
        canvas.ClearTo(ClearWhite);
        paint(canvas);
    });
}

std::shared_ptr<Platform::Render::Texture2D> StyleKitPaint::Painted(std::string_view name, int32_t width,
                                                                    int32_t height, const KitTextures::Painter& paint) {
    // The clear comes before the painter, so a painter can rely on starting from an empty canvas.
    return KitTextures::CodeOnly(name, width, height, [&](IconCanvas& canvas) {
        canvas.ClearTo(ClearWhite);
        paint(canvas);
    });
}

Platform::Canvas::SpriteRef StyleKitPaint::SlicedSprite(std::string_view name, int32_t size, float border,
                                                        const KitTextures::Painter& paint) {
    // Sprites are kept per kit generation, like the textures under them.
    static uint64_t generation = 0;
    // The name alone is the key: within a generation, a second call with the same name but another
    // size, border or painter returns the first sprite.
    static std::map<std::string, Platform::Canvas::SpriteRef, std::less<>> sprites;
    // This check has to come before the lookup, or a sprite over a texture from an earlier
    // generation could be returned.
    if (generation != UiKit::Generation()) {
        sprites.clear();
        generation = UiKit::Generation();
    }
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    const auto texture = Painted(name, size, size, paint);
    auto sprite =
        Platform::Canvas::MakeSprite(std::string(name), texture->Handle(), {border, border, border, border}, 100.0f);
    sprites.emplace(std::string(name), sprite);
    return sprite;
}

} // namespace Pelloran::UI
