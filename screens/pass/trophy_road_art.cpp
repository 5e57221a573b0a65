/*
 * Paints the trophy road's backdrop and its two milestone badges in code and cuts the badge
 * sprites from their sheet. The badge painter describes shapes as distance functions on a large
 * design grid, and Grid shrinks them to the painted size. The backdrop painter works in pixels of
 * its own canvas and lays gradient, glows, rays, stars and crystals over one another in that
 * order, so a later step covers an earlier one. Badge gets its texture from BadgeSheet and repeats
 * the same test for an authored sheet, because that test decides the scale of the cut. In the
 * painters y grows upward.
 */
#include "screens/pass/trophy_road_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/hash.h"
#include "platform/base/numbers.h"
#include "platform/base/vector2.h"
#include "screens/pass/trophy_road_screen_view.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/style_kit_paint.h"

namespace Pelloran::Screens::Pass {

using Platform::Color;
using Platform::Vector2;
using UI::IconCanvas;
using UI::IconShape;
using UI::StyleKitPaint;

namespace {

// Where the two badge cells start on the authored sheet, in its own pixels: one shared y, and x at
// 20 and 780. BadgeRect multiplies them by the scale in use.
constexpr float BadgeY = 144;
constexpr float BadgeX[] = {20, 780};

// The colours of one badge: the gilt one for a reached milestone, the pewter one for the rest.
struct BadgeLook {
    // Top and bottom are the ends of a shape's vertical gradient and rim is its outline. burstRim
    // also outlines the ribbon tails, so changing it touches two shapes.
    Color burstTop, burstBottom, burstRim;
    Color faceTop, faceBottom, faceRim;
    Color cupTop, cupBottom, cupRim;
    Color starColor;
    Color plaqueTop, plaqueBottom, plaqueRim, tail;
    // Turns on the two glows and the three sparkles; the pewter look is painted without them.
    bool lit;
};

constexpr BadgeLook Reached{{1, 0.9f, 0.52f, 1},      {0.86f, 0.53f, 0.15f, 1}, {0.42f, 0.2f, 0.05f, 1},
                            {0.47f, 0.29f, 0.88f, 1}, {0.2f, 0.1f, 0.48f, 1},   {1, 0.86f, 0.46f, 1},
                            {1, 0.94f, 0.62f, 1},     {0.9f, 0.58f, 0.16f, 1},  {0.4f, 0.19f, 0.04f, 1},
                            {1, 1, 0.92f, 0.95f},     {0.37f, 0.21f, 0.72f, 1}, {0.19f, 0.1f, 0.44f, 1},
                            {1, 0.84f, 0.42f, 1},     {0.55f, 0.3f, 0.1f, 1},   true};
constexpr BadgeLook Unreached{{0.82f, 0.8f, 0.94f, 1},    {0.5f, 0.48f, 0.68f, 1},  {0.19f, 0.17f, 0.33f, 1},
                              {0.35f, 0.33f, 0.52f, 1},   {0.2f, 0.19f, 0.33f, 1},  {0.72f, 0.7f, 0.86f, 1},
                              {0.74f, 0.72f, 0.88f, 1},   {0.47f, 0.45f, 0.64f, 1}, {0.16f, 0.15f, 0.28f, 1},
                              {0.9f, 0.88f, 0.98f, 0.7f}, {0.3f, 0.28f, 0.47f, 1},  {0.17f, 0.16f, 0.29f, 1},
                              {0.64f, 0.62f, 0.8f, 1},    {0.26f, 0.24f, 0.4f, 1},  false};

// The badges are drawn on a 730 x 770 design grid; the painted sheet holds them at a quarter of that,
// which is still sharper than any row shows them.
constexpr float PaintedScale = 0.25f;

// Converts from design units to canvas pixels by the factor s, which must not be zero because
// shapes divide by it.
struct Grid {
    float s;
    // Wraps a design-space distance function for use on the canvas: the pixel is scaled up to the
    // grid, and the distance found there is scaled back down. At s = 0.25 the pixel (50, 100) is
    // looked up at (200, 400), and a distance of 8 comes back as 2. Without the second scaling,
    // edges would be four times too sharp.
    IconShape operator()(IconShape shape) const {
        return [shape = std::move(shape), s = s](Vector2 p) { return shape(p * (1 / s)) * s; };
    }
    Vector2 At(Vector2 p) const { return p * s; }
    float Of(float v) const { return v * s; }
    Platform::Rect Box(float x, float y, float w, float h) const { return {x * s, y * s, w * s, h * s}; }
};

// A disc whose rim rises and falls in rays, cheaper to paint than a many-pointed star.
IconShape Sunburst(Vector2 centre, float radius, float depth, int32_t rays) {
    // The radius swings by depth around its mean as the angle turns. With radius 283, depth 17 and
    // 16 rays the edge runs between 266 and 300, crest to crest every 22.5 degrees. The result is
    // measured along the radius, so on the slopes of a ray it only approximates the true distance.
    return [centre, radius, depth, rays](Vector2 p) {
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        const float wave = std::cos(static_cast<float>(rays) * std::atan2(dy, dx));
        return std::hypot(dx, dy) - (radius + depth * wave);
    };
}

IconShape Cup() {
    // The box spans y 492 to 632, which keeps the lower half of the circle around y 632 and gives
    // the bowl its flat top.
    const IconShape bowl =
        IconCanvas::Intersect(IconCanvas::Circle({365, 632}, 138), IconCanvas::Box({365, 562}, {140, 70}, 0));
    const IconShape lip = IconCanvas::Box({365, 640}, {150, 17}, 8);
    // The box spans x 228 to 502, exactly between the two ring centres, so the inner half of both
    // rings is cut away and the outer halves remain as handles.
    const IconShape handles =
        IconCanvas::Cut(IconCanvas::Union(IconCanvas::Ring({228, 578}, 54, 19), IconCanvas::Ring({502, 578}, 54, 19)),
                        IconCanvas::Box({365, 578}, {137, 90}, 0));
    const IconShape stem =
        IconCanvas::Union(IconCanvas::Box({365, 452}, {21, 48}, 6), IconCanvas::Box({365, 414}, {46, 12}, 6));
    const IconShape base =
        IconCanvas::Union(IconCanvas::Box({365, 384}, {86, 18}, 8), IconCanvas::Box({365, 350}, {108, 17}, 6));
    return IconCanvas::Union(IconCanvas::Union(IconCanvas::Union(bowl, lip), handles), IconCanvas::Union(stem, base));
}

// Paints one badge back to front: burst, face, cup, then plaque. Coordinates are relative to the
// cell, which is why both badges can use the same numbers.
void PaintBadge(IconCanvas& canvas, Platform::Rect cell, const BadgeLook& look, Grid g) {
    canvas.SetCell(cell);
    const Vector2 centre{365, 472};
    // Comes before the first clip, so the halo can spread past the burst's box. Its radius of 364
    // around x 365 just fits the design width of 730.
    if (look.lit) canvas.Glow(g.At(centre), g.Of(364), {1, 0.78f, 0.34f, 0.5f});

    // Each clip box encloses the group of shapes painted next and limits the work to it; a shape
    // that is enlarged needs its box enlarged too, or its edge is cut off.
    canvas.SetClip(g.Box(40, 150, 650, 620));
    canvas.Emblem(g(Sunburst(centre, 283, 17, 16)), look.burstTop, look.burstBottom, look.burstRim, g.Of(170),
                  g.Of(772), g.Of(9));
    canvas.Emblem(g(IconCanvas::Circle(centre, 228)), look.faceTop, look.faceBottom, look.faceRim, g.Of(244), g.Of(700),
                  g.Of(11));
    canvas.Stroke(g(IconCanvas::Ring(centre, 198, 0)), g.Of(4),
                  {look.faceRim.r, look.faceRim.g, look.faceRim.b, 0.45f});
    if (look.lit) canvas.Glow(g.At({365, 520}), g.Of(190), {1, 0.85f, 0.5f, 0.35f});

    canvas.SetClip(g.Box(150, 320, 430, 350));
    // The gradient limits, 330 and 660, bracket the cup, whose foot is at 333 and whose lip ends
    // at 657.
    canvas.Emblem(g(Cup()), look.cupTop, look.cupBottom, look.cupRim, g.Of(330), g.Of(660), g.Of(7));
    canvas.Fill(g(IconCanvas::Star({365, 572}, 44, 19, 5, 0)), look.starColor);
    canvas.ClearClip();

    if (look.lit) {
        StyleKitPaint::Sparkle(canvas, g.At({588, 660}), g.Of(54), {1, 0.98f, 0.85f, 1});
        StyleKitPaint::Sparkle(canvas, g.At({150, 352}), g.Of(36), {1, 0.95f, 0.78f, 1});
        StyleKitPaint::Sparkle(canvas, g.At({602, 300}), g.Of(26), {1, 0.95f, 0.78f, 0.9f});
    }

    // The plaque under the cup carries the trophy count.
    canvas.SetClip(g.Box(0, 20, 730, 230));
    const std::vector<Vector2> leftTail{{126, 80}, {10, 80}, {58, 134}, {10, 190}, {126, 190}};
    std::vector<Vector2> rightTail;
    // Mirrors the left tail about the middle of the 730 wide grid, so x 126 becomes 604 and 10
    // becomes 720. Mirroring alone would reverse the winding; walking the points backwards
    // restores it.
    for (auto it = leftTail.rbegin(); it != leftTail.rend(); ++it) rightTail.push_back({730 - it->x, it->y});
    const IconShape tails = IconCanvas::Union(IconCanvas::Polygon(leftTail, 6), IconCanvas::Polygon(rightTail, 6));
    canvas.Emblem(g(tails), StyleKitPaint::Lighten(look.tail, 0.15f), look.tail, look.burstRim, g.Of(80), g.Of(190),
                  g.Of(6));
    // Painted after the tails because it starts at x 69 and ends at 661, covering their inner ends
    // at 126 and 604 so that no seam shows.
    canvas.Emblem(g(IconCanvas::Box({365, 131}, {296, 80}, 36)), look.plaqueTop, look.plaqueBottom, look.plaqueRim,
                  g.Of(51), g.Of(211), g.Of(9));
    canvas.ClearClip();
}

// Gives the cell of badge 0 or 1; another index would read past BadgeX. At scale 0.25 the second
// cell starts at (195, 36), at scale 1 at (780, 144).
Platform::Rect BadgeRect(size_t index, float scale) {
    return {BadgeX[index] * scale, BadgeY * scale, static_cast<float>(TrophyRoadScreenView::BadgeWidth) * scale,
            static_cast<float>(TrophyRoadScreenView::BadgeHeight) * scale};
}

// The order fixes the meaning of the sheet: the reached badge in cell 0 and the unreached one in
// cell 1, as Badge expects. The drawing scale is PaintedScale, not derived from the canvas size.
void PaintBadges(IconCanvas& canvas) {
    canvas.ClearTo({0.2f, 0.12f, 0.4f, 0});
    const Grid grid{PaintedScale};
    PaintBadge(canvas, BadgeRect(0, PaintedScale), Reached, grid);
    PaintBadge(canvas, BadgeRect(1, PaintedScale), Unreached, grid);
}

// Distance to a convex polygon's edge, negative inside: the largest distance past any edge line,
// exact inside and near the edge, which is all the soft edges and the rim need.
struct ConvexPolygon {
    // A point on the edge and the unit normal pointing out of the polygon.
    struct Edge {
        float ax, ay, nx, ny;
    };
    std::vector<Edge> edges;
    // Accepts the points in either winding. The shoelace sum is positive for counter-clockwise
    // points, and its sign turns the normals outward in both cases. The outline must be convex,
    // since Distance treats it as the overlap of half planes.
    explicit ConvexPolygon(const std::vector<Vector2>& points) {
        float area = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[i], b = points[(i + 1) % points.size()];
            area += a.x * b.y - b.x * a.y;
        }
        const float side = area >= 0 ? 1.0f : -1.0f;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector2 a = points[i], b = points[(i + 1) % points.size()];
            // The floor keeps two coinciding points from causing a division by zero.
            const float dx = b.x - a.x, dy = b.y - a.y, length = std::max(1e-4f, std::hypot(dx, dy));
            edges.push_back({a.x, a.y, side * dy / length, -side * dx / length});
        }
    }
    // For a square from 0 to 10, the point (12, 5) gives 2 from the right edge, while (4, 5) gives
    // -4, the nearest edge being the left one.
    float Distance(float x, float y) const {
        float d = -1e9f;
        for (const Edge& e : edges) d = std::max(d, (x - e.ax) * e.nx + (y - e.ay) * e.ny);
        return d;
    }
};

// Turns a distance in pixels into edge opacity over a ramp one pixel wide: -0.5 gives 1, 0 gives
// 0.5 and 0.5 gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A crystal shard standing on its base point, leaning by angle (radians, clockwise), lit on its left
// face, with a soft shadow and a pale rim: one pass over the shard's own box.
void Shard(IconCanvas& canvas, Vector2 base, float height, float width, float angle, Color light, Color deep) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Maps shard coordinates, x across and y along its length, to canvas pixels. A positive angle
    // moves the tip to the right.
    const auto turn = [&](float x, float y) { return Vector2{base.x + x * c + y * s, base.y - x * s + y * c}; };
    // Height where the sides end and the point begins. A shard of height 170 and width 26 has it
    // at 133.6. The height must exceed 1.4 widths, or the shoulder falls below the base and the
    // outline is no longer convex.
    const float shoulder = height - width * 1.4f;
    const std::vector<Vector2> outline{turn(-width, 0), turn(width, 0), turn(width, shoulder), turn(0, height),
                                       turn(-width, shoulder)};
    const ConvexPolygon body(outline);
    const ConvexPolygon face({turn(-width, 0), turn(-width * 0.1f, 0), turn(0, height), turn(-width, shoulder)});
    float left = outline[0].x, right = left, bottom = outline[0].y, top = bottom;
    for (const Vector2& p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const float soft = width * 0.9f;
    const Color shadow{deep.r, deep.g, deep.b, 0.45f}, rim{0.92f, 0.9f, 1, 0.55f}, sheen{1, 1, 1, 0.22f};
    // Clamping to the canvas lets a shard stand partly outside it, as several in the backdrop do;
    // one wholly outside leaves an empty loop.
    const int32_t x0 = std::max(0, static_cast<int32_t>(left - soft * 2)),
                  x1 = std::min(canvas.Width() - 1, static_cast<int32_t>(right + soft * 2));
    const int32_t y0 = std::max(0, static_cast<int32_t>(bottom - soft * 2)),
                  y1 = std::min(canvas.Height() - 1, static_cast<int32_t>(top + soft * 2));
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float d = body.Distance(px, py);
            if (d > soft * 2) continue;
            // The shadow is half strong on the outline, full at soft pixels inside and gone at
            // soft pixels outside.
            canvas.Over(x, y, shadow, Platform::Numbers::SmoothStep(std::clamp(0.5f - d / (2 * soft), 0.0f, 1.0f)));
            // Skipping here loses nothing: the body's coverage ends at 0.5 pixels and the rim's at
            // 1.3.
            if (d > 1.5f) continue;
            const float t = std::clamp((py - bottom) / std::max(1.0f, top - bottom), 0.0f, 1.0f);
            canvas.Over(x, y, StyleKitPaint::Mix(deep, light, t), Coverage(d));
            canvas.Over(x, y, sheen, Coverage(face.Distance(px, py)));
            // The absolute distance makes a line along the outline, full within 0.3 pixels of it
            // and faded out at 1.3.
            canvas.Over(x, y, rim, Coverage(std::abs(d) - 0.8f));
        }
}

// Soft rays fanning down from a point above the top edge, in one pass over the canvas.
void Rays(IconCanvas& canvas, Vector2 crown, int32_t count, float spread, float halfWidth, Color color) {
    // The angle is measured from straight down, so the crown must lie above the canvas. Needs a
    // count of at least 2, because the rays are spaced by count - 1.
    const float h = static_cast<float>(canvas.Height());
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            const float dx = static_cast<float>(x) - crown.x, dy = crown.y - static_cast<float>(y);
            const float a = std::atan2(dx, dy);
            float light = 0;
            for (int32_t i = 0; i < count; ++i) {
                // Seven rays with a spread of 0.55 stand about 0.183 radians apart. With a half
                // width of 0.035 they leave dark gaps between them.
                const float ray = -spread + 2 * spread * static_cast<float>(i) / static_cast<float>(count - 1);
                light = std::max(light, 1 - std::abs(a - ray) / halfWidth);
            }
            if (light <= 0) continue;
            // Light weakens with the drop below the crown and is gone one canvas height below it.
            const float fade = 1 - std::min(1.0f, dy / h);
            canvas.Over(x, y, color, light * light * fade);
        }
}

void PaintBackdrop(IconCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    canvas.ClearTo({0.06f, 0.04f, 0.17f, 1});
    const IconShape all = IconCanvas::Box({w / 2, h / 2}, {w, h}, 0);
    canvas.Fill(all, {0.24f, 0.14f, 0.5f, 1}, {0.05f, 0.04f, 0.15f, 1}, 0, h);
    canvas.Glow({w * 0.5f, h * 0.86f}, w * 0.95f, {0.62f, 0.4f, 1, 0.4f});
    canvas.Glow({w * 0.12f, h * 0.3f}, w * 0.62f, {0.18f, 0.58f, 0.95f, 0.26f});
    canvas.Glow({w * 0.9f, h * 0.5f}, w * 0.5f, {0.9f, 0.36f, 0.82f, 0.2f});

    // Soft rays fanning down from the crown of the cavern.
    Rays(canvas, {w * 0.5f, h * 1.04f}, 7, 0.55f, 0.035f, {1, 0.95f, 1, 0.06f});

    // A fixed scatter of stars, the same on every run.
    for (uint32_t k = 0; k < 110; ++k) {
        // One hash supplies every property of a star. A hash of 1234567 would give x 567/1000 of
        // the width, y at 0.3 + 0.7 * 0.234 of the height, which keeps stars out of the lowest 30
        // percent, and the smallest size, 0.9. Its top four bits are zero, so it would also get a
        // sparkle, as about one in sixteen does.
        const uint32_t hash = Platform::Hash::Fnv1a32("road-star" + std::to_string(k));
        const float x = static_cast<float>(hash % 1000) / 1000 * w;
        const float y = (0.3f + 0.7f * static_cast<float>((hash / 1000) % 1000) / 1000) * h;
        const float size = 0.9f + static_cast<float>((hash >> 22) % 4) * 0.5f;
        canvas.Glow({x, y}, size * 2.4f, {1, 1, 1, 0.8f});
        if ((hash >> 28) == 0) StyleKitPaint::Sparkle(canvas, {x, y}, size * 6, {1, 0.96f, 0.88f, 0.9f});
    }

    // Crystal clusters along the foot and the sides.
    const Color far{0.46f, 0.4f, 0.86f, 0.75f}, farDeep{0.16f, 0.12f, 0.42f, 0.75f};
    const Color nearLight{0.74f, 0.68f, 1, 0.95f}, nearDeep{0.26f, 0.16f, 0.58f, 0.95f};
    const Color cyan{0.55f, 0.92f, 1, 0.9f}, cyanDeep{0.12f, 0.3f, 0.6f, 0.9f};
    struct Crystal {
        float x, y, height, width, angle;
        int tone;
    };
    // Positions are pixels of the 540 x 960 canvas, unlike the glows, which are fractions of its
    // size; a new backdrop size needs new numbers here. The table order is the paint order, so the
    // dim far crystals of tone 0 come first and the brighter ones cover them.
    static constexpr Crystal crystals[] = {
        {30, 300, 170, 26, 0.35f, 0},   {510, 330, 150, 24, -0.4f, 0}, {90, 120, 260, 40, 0.22f, 0},
        {450, 110, 280, 42, -0.18f, 0}, {-10, 40, 330, 52, -0.12f, 1}, {60, 10, 230, 38, 0.42f, 2},
        {150, 0, 170, 30, -0.3f, 1},    {545, 30, 360, 56, 0.14f, 1},  {480, 0, 240, 40, -0.44f, 2},
        {390, -10, 160, 30, 0.3f, 1},   {270, -20, 120, 26, 0.05f, 2}, {12, 520, 110, 18, 0.5f, 2},
        {532, 600, 100, 16, -0.5f, 2},
    };
    for (const Crystal& c : crystals) {
        const Color light = c.tone == 0 ? far : c.tone == 1 ? nearLight : cyan;
        const Color deep = c.tone == 0 ? farDeep : c.tone == 1 ? nearDeep : cyanDeep;
        Shard(canvas, {c.x, c.y}, c.height, c.width, c.angle, light, deep);
    }
    // Comes last so that its haze lies over the feet of the crystals.
    canvas.Glow({w * 0.5f, 0}, w * 0.55f, {0.62f, 0.5f, 1, 0.28f});
}

} // namespace

std::shared_ptr<Platform::Render::Texture2D> TrophyRoadArt::Backdrop() {
    return StyleKitPaint::AuthoredOrPainted(TrophyRoadScreenView::BackdropResource, BackdropWidth, BackdropHeight,
                                            PaintBackdrop);
}

std::shared_ptr<Platform::Render::Texture2D> TrophyRoadArt::BadgeSheet() {
    if (UI::KitTextures::Authored(TrophyRoadScreenView::BadgesResource))
        return UI::KitTextures::Texture(TrophyRoadScreenView::BadgesResource, TrophyRoadScreenView::BadgeSheetWidth,
                                        TrophyRoadScreenView::BadgeSheetHeight, PaintBadges);
    // Asks for a canvas already reduced by PaintedScale, the same factor PaintBadges draws with;
    // the two must change together.
    return UI::KitTextures::CodeOnly(TrophyRoadScreenView::BadgesResource,
                                     static_cast<int32_t>(TrophyRoadScreenView::BadgeSheetWidth * PaintedScale),
                                     static_cast<int32_t>(TrophyRoadScreenView::BadgeSheetHeight * PaintedScale),
                                     PaintBadges);
}

// Both sprites are held in a static array, so the rows of the road share them. Any index other
// than 0 gives the unreached badge.
Platform::Canvas::SpriteRef TrophyRoadArt::Badge(int index) {
    static std::array<UI::PaintedSprite, 2> badges;
    const size_t i = index == 0 ? 0 : 1;
    return badges[i].Get(
        [i](Platform::Render::IGraphicsDevice&, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            texture = BadgeSheet();
            // The authored sheet is cut at its own pixels, the painted one at its scale, both at 100 pixels
            // per unit of the authored size.
            const float scale = UI::KitTextures::Authored(TrophyRoadScreenView::BadgesResource) ? 1.0f : PaintedScale;
            // Pixels per unit shrink with the cut, so the sprite keeps its size: 730 pixels at 100
            // per unit and 182.5 at 25 are both 7.3 units.
            return Platform::Render::CreateSprite(*texture, BadgeRect(i, scale), {0.5f, 0.5f}, 100.0f * scale, {},
                                                  i == 0 ? "MilestoneBadgeReached" : "MilestoneBadgeUnreached");
        });
}

} // namespace Pelloran::Screens::Pass
