/*
 * Paints the four event pictures, each a rounded frame with a sky, a bright motif right of the
 * middle and a shaded left side for captions. Texture picks the painter by key and hands it to
 * AuthoredOrPainted with the picture's path and size. Each painter starts with a Painting, whose
 * constructor lays the sky, and then works from back to front, so the order of calls decides what
 * covers what. Heights are measured upwards from the foot, and most sizes are fractions of the
 * canvas height. The canvas clip is shared state: the Painting helpers that set it clear it again,
 * and code that draws straight on the canvas sets its own.
 */
#include "screens/events/event_paintings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"

namespace Pelloran::Screens::Events {

using Platform::Color;
using Platform::Vector2;
using UI::IconCanvas;
using UI::StyleKitPaint;

namespace {

constexpr float Pi = 3.14159265f;

// A small fixed scatter, so every picture is the same on every device.
float Hash(int32_t i, int32_t salt) {
    // The same index and salt give the same number, from 0 to about 1. Taking away the floor keeps
    // negative values in range as well: -3.25 gives 0.75.
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return v - std::floor(v);
}

// The rounded picture frame, its sky shaded from the horizon to the zenith.
struct Painting {
    // Held by reference, so a Painting must not outlive the canvas it was given.
    IconCanvas& canvas;
    float w, h;
    UI::IconShape frame;

    // The sky is filled on construction, which makes it the lowest layer. The frame shape is a
    // signed distance, negative inside, and it copies its rectangle so that other shapes can hold
    // copies of it.
    Painting(IconCanvas& c, Color zenith, Color horizon)
        : canvas(c), w(static_cast<float>(c.Width())), h(static_cast<float>(c.Height())) {
        const Platform::Rect whole{0, 0, w, h};
        frame = [whole](Vector2 p) { return StyleKitPaint::RoundedBoxDistance(p, whole, 26); };
        canvas.Fill(frame, zenith, horizon, 0, h);
    }
    // Turns fractions of the picture into pixels, with (0, 0) at the lower left.
    Vector2 At(float x, float y) const { return {w * x, h * y}; }

    // A band of light across the sky at a height.
    void Haze(float y, float spread, Color tint) {
        canvas.Fill(frame, [this, y, spread, tint](Vector2 p) {
            // The strength is 1 on the line and 0 at spread heights away, and squaring it softens
            // the edges. With y 0.3 and spread 0.26 the band runs from 0.04 to 0.56 of the height,
            // and halfway out a quarter of the tint is left.
            const float k = std::clamp(1.0f - std::abs(p.y - h * y) / (h * spread), 0.0f, 1.0f);
            return Color{tint.r, tint.g, tint.b, tint.a * k * k};
        });
    }
    void Glow(Vector2 c, float radius, Color tint) {
        canvas.SetClip({c.x - radius, c.y - radius, radius * 2, radius * 2});
        canvas.Glow(c, radius, tint);
        canvas.ClearClip();
    }
    // Far stars above a height, a few of them glints.
    void Stars(int32_t count, int32_t salt, float above) {
        for (int32_t i = 0; i < count; ++i) {
            // Four salts in a row are used up per star field, for x, height, size and brightness,
            // so fields meant to differ need salts at least 4 apart.
            const Vector2 p{w * Hash(i, salt), h * (above + (1 - above) * Hash(i, salt + 1))};
            // Squaring the random number makes most stars small. The radius runs from 1.1 to 3.4,
            // and the 2.7 needed for a glint takes a number above about 0.83, so roughly one star
            // in six gets one.
            const float r = 1.1f + 2.3f * Hash(i, salt + 2) * Hash(i, salt + 2);
            // The largest glint reaches about 10 pixels from its centre, well within the 14
            // allowed on each side.
            canvas.SetClip({p.x - 14, p.y - 14, 28, 28});
            if (r > 2.7f)
                StyleKitPaint::Sparkle(canvas, p, r * 3.0f, Color{1, 0.96f, 0.86f, 0.9f});
            else
                canvas.Fill(IconCanvas::Circle(p, r), Color{0.92f, 0.98f, 1, 0.5f + 0.4f * Hash(i, salt + 3)});
        }
        canvas.ClearClip();
    }
    void Shape(const UI::IconShape& shape, Platform::Rect bounds, Color top, Color bottom) {
        // The bounds serve twice, as the clip with 2 pixels to spare and as the span of the
        // gradient. Bounds that are too small cut the shape off, and bounds that are too tall
        // leave it with only part of the colour change.
        canvas.SetClip({bounds.x - 2, bounds.y - 2, bounds.width + 4, bounds.height + 4});
        canvas.Fill(shape, top, bottom, bounds.y, bounds.y + bounds.height);
        canvas.ClearClip();
    }
    // A skyline of points along the foot, filled down to the frame's bottom.
    void Ridge(const std::vector<Vector2>& tops, Color top, Color bottom) {
        // The outline starts and ends 4 pixels below the foot, so its closing edge stays out of
        // the picture. The points are expected from left to right across the full width.
        std::vector<Vector2> outline{{-4, -4}};
        float highest = 0;
        for (const Vector2& t : tops) {
            outline.push_back(t);
            highest = std::max(highest, t.y);
        }
        outline.push_back({w + 4, -4});
        const UI::IconShape ridge = IconCanvas::Polygon(outline, 0);
        // The larger of two distances is inside only where both are, so the ridge is cut along the
        // frame's rounded corners.
        const UI::IconShape framed = [ridge, f = frame](Vector2 p) { return std::max(ridge(p), f(p)); };
        canvas.SetClip({0, 0, w, highest + 3});
        // The gradient ends at the highest point, so only the tallest peak gets the full top
        // colour and lower ones start part of the way down.
        canvas.Fill(framed, top, bottom, 0, highest);
        canvas.ClearClip();
    }
    // The left falls into shade so the white captions stay easy to read.
    void CaptionShade(float reach, float strength) {
        canvas.SetClip({0, 0, w * reach + 2, h});
        canvas.Fill(frame, [this, reach, strength](Vector2 p) {
            // The shade is strongest at the left edge and gone at reach. The square root holds it
            // up for longer: halfway across, about 0.71 of the strength is still there.
            const float k = std::clamp(1.0f - p.x / (w * reach), 0.0f, 1.0f);
            return Color{0.02f, 0.05f, 0.1f, strength * std::sqrt(k)};
        });
        canvas.ClearClip();
    }
};

// A night of violet cloud where a compass with two feathered wings lights the wish road.
void PaintFlight(IconCanvas& canvas) {
    Painting art(canvas, Color::FromBytes(22, 22, 78), Color::FromBytes(112, 62, 146));
    art.Haze(0.3f, 0.26f, Color{1.0f, 0.62f, 0.74f, 0.34f});
    art.Stars(60, 11, 0.32f);
    // The compass, its glow, both wings and the end of the star road are all placed from this one
    // point.
    const Vector2 c = art.At(0.718f, 0.509f);
    const float h = art.h, w = art.w;
    art.Glow(c, h * 0.72f, Color{1.0f, 0.84f, 0.5f, 0.5f});
    // The dotted star road from the lower left up to the compass.
    for (int32_t k = 0; k < 26; ++k) {
        const float u = static_cast<float>(k) / 25.0f;
        const Vector2 a{w * 0.04f, h * 0.12f}, m{w * 0.42f, h * 0.05f};
        // A quadratic curve from a to the compass, with m pulling it down towards the foot.
        // Halfway along, the dot lies at about 0.40 of the width and 0.18 of the height.
        const Vector2 p = a * ((1 - u) * (1 - u)) + m * (2 * u * (1 - u)) + c * (u * u);
        // Dots grow and brighten towards the compass. The last ones lie beneath it, since it is
        // painted later.
        const float r = 1.6f + 2.6f * u;
        art.canvas.SetClip({p.x - 10, p.y - 10, 20, 20});
        art.canvas.Fill(IconCanvas::Circle(p, r), Color{1, 0.9f, 0.62f, 0.35f + 0.55f * u});
    }
    art.canvas.ClearClip();
    // Wings: feathers fanning up and out, longest at the top.
    for (const float side : {-1.0f, 1.0f})
        for (int32_t k = 0; k < 6; ++k) {
            const float kf = static_cast<float>(k);
            // The angles run from 18 degrees above the horizontal to 85.5, while the length falls
            // from 0.5 to 0.275 of the height, so the feathers closest to level are the longest.
            const float angle = (0.2f + 0.15f * kf) * Pi / 2;
            const float length = h * (0.5f - 0.045f * kf);
            const Vector2 base{c.x + side * h * 0.1f, c.y + h * (0.02f + 0.012f * kf)};
            const Vector2 tip{base.x + side * length * std::cos(angle) * 1.1f, base.y + length * std::sin(angle)};
            const float width = h * (0.045f - 0.003f * kf);
            // On the left wing the tip lies left of the base, hence the min and abs. The margin of
            // one width leaves room for the capsule's round ends.
            const Platform::Rect bounds{std::min(base.x, tip.x) - width, std::min(base.y, tip.y) - width,
                                        std::abs(tip.x - base.x) + 2 * width, std::abs(tip.y - base.y) + 2 * width};
            art.Shape(IconCanvas::Capsule(base, tip, width), bounds, Color::FromBytes(255, 252, 240),
                      Color::FromBytes(160, 214, 255));
            // The quill is a thin capsule along the same line; equal top and bottom colours make
            // it flat.
            art.Shape(IconCanvas::Capsule(base, tip, width * 0.22f), bounds, Color{1, 0.86f, 0.55f, 0.8f},
                      Color{1, 0.86f, 0.55f, 0.8f});
        }
    // The compass: a gilt ring, an eight-pointed rose and a glass heart.
    const float r = h * 0.19f;
    // Wide enough for the rose, whose points reach 1.22 r and so stand out past the ring.
    const Platform::Rect around{c.x - r * 1.3f, c.y - r * 1.3f, r * 2.6f, r * 2.6f};
    art.Shape(IconCanvas::Ring(c, r, r * 0.12f), around, Color::FromBytes(255, 232, 160),
              Color::FromBytes(196, 128, 40));
    art.canvas.SetClip(around);
    art.canvas.Emblem(IconCanvas::Star(c, r * 1.22f, r * 0.3f, 8, 0), Color::FromBytes(255, 240, 190),
                      Color::FromBytes(214, 142, 44), Color::FromBytes(90, 50, 20), c.y - r, c.y + r, 3);
    art.canvas.ClearClip();
    // At 0.4 r the ball covers the inner corners of the rose, which lie at 0.3 r, so the points
    // seem to grow out from behind it.
    StyleKitPaint::Ball(art.canvas, c, r * 0.4f, Color::FromBytes(200, 255, 250), Color::FromBytes(40, 150, 200));
    art.canvas.SetClip({c.x - 30, c.y - 30, 60, 60});
    StyleKitPaint::Sparkle(art.canvas, {c.x - r * 0.12f, c.y + r * 0.14f}, r * 0.32f, Color{1, 1, 1, 0.95f});
    art.canvas.ClearClip();
    // The cloud sea along the foot.
    std::vector<Vector2> near, far;
    // Seventeen points, counting both ends, so the clouds reach from one edge of the picture to
    // the other.
    for (int32_t k = 0; k <= 16; ++k) {
        const float x = w * static_cast<float>(k) / 16.0f;
        // The far row stays between 0.15 and 0.28 of the height and the near row between 0.06 and
        // 0.16, so the far one shows above it. Their different wave steps keep the crests from
        // lining up.
        far.push_back({x, h * (0.2f + 0.05f * std::sin(static_cast<float>(k) * 1.7f) + 0.03f * Hash(k, 3))});
        near.push_back({x, h * (0.1f + 0.04f * std::sin(static_cast<float>(k) * 2.3f + 1) + 0.02f * Hash(k, 4))});
    }
    art.Ridge(far, Color::FromBytes(170, 130, 210, 220), Color::FromBytes(90, 60, 150, 235));
    art.Ridge(near, Color::FromBytes(120, 84, 176, 245), Color::FromBytes(52, 34, 104, 250));
    // Comes last so that it also dims the stars, road and clouds that lie behind the captions.
    art.CaptionShade(0.56f, 0.55f);
}

// A dusk over a round arena whose arches burn with torchlight, a fate portal with crossed blades above.
void PaintArena(IconCanvas& canvas) {
    Painting art(canvas, Color::FromBytes(40, 14, 58), Color::FromBytes(168, 70, 60));
    art.Haze(0.34f, 0.24f, Color{1.0f, 0.66f, 0.36f, 0.4f});
    art.Stars(48, 21, 0.45f);
    const float h = art.h, w = art.w;
    const Vector2 c = art.At(0.714f, 0.548f);
    art.Glow(c, h * 0.7f, Color{0.86f, 0.5f, 1.0f, 0.5f});
    // The arena: two tiers of wall with glowing arches, the upper one set back.
    for (int32_t tier = 0; tier < 2; ++tier) {
        // The lower tier fills the foot up to 0.2 of the height and the upper one stands on it up
        // to 0.31. The lower wall runs on past the right edge, so the arena seems to go on beyond
        // the picture.
        const float base = tier == 0 ? 0 : h * 0.2f, top = tier == 0 ? h * 0.2f : h * 0.31f;
        const float left = tier == 0 ? w * 0.3f : w * 0.38f, right = tier == 0 ? w * 1.02f : w * 0.98f;
        const Color stone = tier == 0 ? Color::FromBytes(46, 20, 40) : Color::FromBytes(70, 30, 52);
        const Platform::Rect wall{left, base, right - left, top - base};
        const UI::IconShape block =
            IconCanvas::Box({wall.x + wall.width / 2, wall.y + wall.height / 2}, {wall.width / 2, wall.height / 2}, 3);
        // The wall is cut by the frame in the same way as in Ridge, which trims both the overrun
        // and the rounded corner.
        art.Shape([block, f = art.frame](Vector2 p) { return std::max(block(p), f(p)); }, wall,
                  StyleKitPaint::Lighten(stone, 0.1f), stone);
        const int32_t arches = tier == 0 ? 9 : 8;
        // Each arch gets an equal bay: 0.72 of the width over 9 arches is 0.08 each below, and 0.6
        // over 8 is 0.075 above. The added half puts the arch in the middle of its bay.
        const float span = (right - left) / static_cast<float>(arches);
        for (int32_t k = 0; k < arches; ++k) {
            const float x = left + span * (static_cast<float>(k) + 0.5f);
            const float half = span * 0.26f, foot = base + (top - base) * 0.12f, spring = base + (top - base) * 0.62f;
            // A box up to the spring line and a circle of the same half width on it make a
            // round-headed opening. Its top is at spring + half, which the bounds below allow for.
            const UI::IconShape arch =
                IconCanvas::Union(IconCanvas::Box({x, (foot + spring) / 2}, {half, (spring - foot) / 2}, 0),
                                  IconCanvas::Circle({x, spring}, half));
            art.Shape(arch, {x - half, foot, half * 2, spring + half - foot}, Color::FromBytes(255, 200, 110),
                      Color::FromBytes(230, 110, 40));
        }
    }
    // The portal: a violet well in a gilt ring.
    const float r = h * 0.21f;
    const Platform::Rect around{c.x - r * 1.4f, c.y - r * 1.4f, r * 2.8f, r * 2.8f};
    art.canvas.SetClip(around);
    art.canvas.Fill(IconCanvas::Circle(c, r), [c, r](Vector2 p) {
        // Distance from the centre, held at 1 from the rim outwards. The square root brings the
        // violet in quickly: a quarter of the way out, the colour is already half violet.
        const float d = std::min(1.0f, std::hypot(p.x - c.x, p.y - c.y) / r);
        return StyleKitPaint::Mix(Color::FromBytes(250, 236, 255), Color::FromBytes(92, 40, 160), std::sqrt(d));
    });
    art.canvas.ClearClip();
    // Painted after the well so that the ring covers its edge.
    art.Shape(IconCanvas::Ring(c, r, r * 0.13f), around, Color::FromBytes(255, 230, 150),
              Color::FromBytes(190, 120, 36));
    for (int32_t k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * Pi / 4;
        // The studs sit just outside the ring and reach 1.2 r, within the 1.4 r of around.
        const Vector2 p{c.x + std::cos(a) * r * 1.14f, c.y + std::sin(a) * r * 1.14f};
        art.canvas.SetClip({p.x - 12, p.y - 12, 24, 24});
        art.canvas.Fill(IconCanvas::Circle(p, r * 0.06f), Color::FromBytes(255, 236, 170));
    }
    art.canvas.ClearClip();
    // Two crossed blades through the well.
    for (const float side : {-1.0f, 1.0f}) {
        // Very nearly of length 1, so multiples of r along it are true distances. Turning it a
        // quarter, to (-y, x), gives the direction across the blade used for the grip and guard.
        const Vector2 dir{side * 0.64f, 0.77f};
        const Vector2 grip{c.x - dir.x * r * 0.95f, c.y - dir.y * r * 0.95f};
        // The tip goes slightly further from the centre than the grip, 1.05 r against 0.95 r, so
        // the points end on the gilt ring.
        const Vector2 tip{c.x + dir.x * r * 1.05f, c.y + dir.y * r * 1.05f};
        art.Shape(
            IconCanvas::Polygon(
                {{grip.x - dir.y * 5, grip.y + dir.x * 5}, {tip.x, tip.y}, {grip.x + dir.y * 5, grip.y - dir.x * 5}},
                1),
            around, Color::FromBytes(250, 252, 255), Color::FromBytes(150, 170, 200));
        // The guard crosses the blade on the grip's side of the centre, reaching 0.22 r to either
        // side.
        const Vector2 guard{c.x - dir.x * r * 0.55f, c.y - dir.y * r * 0.55f};
        art.Shape(IconCanvas::Capsule({guard.x - dir.y * r * 0.22f, guard.y + dir.x * r * 0.22f},
                                      {guard.x + dir.y * r * 0.22f, guard.y - dir.x * r * 0.22f}, 4),
                  around, Color::FromBytes(255, 220, 120), Color::FromBytes(180, 110, 30));
    }
    // Shape clears the clip when it is done, so it is set again before drawing straight on the
    // canvas. The star covers the place where the blades cross.
    art.canvas.SetClip(around);
    art.canvas.Emblem(IconCanvas::Star(c, r * 0.3f, r * 0.13f, 5, Pi / 2), Color::FromBytes(255, 246, 200),
                      Color::FromBytes(230, 160, 50), Color::FromBytes(100, 50, 20), c.y - r * 0.3f, c.y + r * 0.3f, 2);
    art.canvas.ClearClip();
    art.CaptionShade(0.56f, 0.58f);
}

// A rift torn in a teal night over broken crags, shards of rock drifting around its light.
void PaintRift(IconCanvas& canvas) {
    Painting art(canvas, Color::FromBytes(8, 24, 40), Color::FromBytes(16, 76, 84));
    art.Haze(0.26f, 0.22f, Color{0.4f, 1.0f, 0.9f, 0.26f});
    art.Stars(70, 31, 0.3f);
    const float h = art.h, w = art.w;
    const Vector2 c = art.At(0.714f, 0.55f);
    art.Glow(c, h * 0.8f, Color{0.42f, 1.0f, 0.88f, 0.5f});
    // Crags along the foot.
    std::vector<Vector2> crags;
    for (int32_t k = 0; k <= 22; ++k) {
        const float x = w * static_cast<float>(k) / 22.0f;
        // Every other point is raised by 0.05 of the height, which keeps the line jagged even
        // where the random parts are alike. Peaks stay between 0.1 and 0.29.
        crags.push_back({x, h * (0.1f + 0.14f * Hash(k, 5) + (k % 2 == 0 ? 0.05f : 0))});
    }
    art.Ridge(crags, Color::FromBytes(26, 58, 70), Color::FromBytes(6, 20, 28));
    // The rift: a jagged tear, white at its heart.
    std::vector<Vector2> left, right;
    for (int32_t k = 0; k <= 8; ++k) {
        const float u = static_cast<float>(k) / 8.0f;
        const float y = c.y + (u - 0.5f) * h * 0.82f;
        // The sine is 0 at both ends and 1 in the middle, so the half width goes from 0.012 of the
        // height to 0.082 and back.
        const float half = h * (0.012f + 0.07f * std::sin(Pi * u));
        // Both edges are shifted the same way at each step, so the tear zigzags without changing
        // its width.
        const float jag = (k % 2 == 0 ? 1.0f : -1.0f) * h * 0.025f;
        left.push_back({c.x - half + jag, y});
        right.push_back({c.x + half + jag, y});
    }
    std::vector<Vector2> tear(right.begin(), right.end());
    // Going up the right edge and back down the left gives one closed outline. Adding the left
    // points in their own order would make it cross itself.
    tear.insert(tear.end(), left.rbegin(), left.rend());
    const Platform::Rect around{c.x - h * 0.2f, c.y - h * 0.45f, h * 0.4f, h * 0.9f};
    // The same tear, grown by 0.02 of the height and filled with one pale tint, leaves a glowing
    // border around the bright one painted over it.
    art.Shape(IconCanvas::Grow(IconCanvas::Polygon(tear, 2), h * 0.02f), around, Color{0.5f, 1, 0.92f, 0.6f},
              Color{0.5f, 1, 0.92f, 0.6f});
    art.canvas.SetClip(around);
    art.canvas.Fill(IconCanvas::Polygon(tear, 2), [c, h](Vector2 p) {
        // White on the centre line, full teal from 0.08 of the height to either side. It is
        // measured from the straight middle, so the jagged edges take the colour unevenly.
        const float d = std::min(1.0f, std::abs(p.x - c.x) / (h * 0.08f));
        return StyleKitPaint::Mix(Color::White(), Color::FromBytes(60, 220, 200), d);
    });
    art.canvas.ClearClip();
    // Drifting shards, lit on the side facing the rift.
    for (int32_t k = 0; k < 9; ++k) {
        // Steps of 2.4 radians are close to the golden angle, so the shards spread around the rift
        // without forming spokes.
        const float a = static_cast<float>(k) * 2.4f;
        const float d = h * (0.22f + 0.14f * Hash(k, 7));
        // The orbit is stretched sideways and flattened, which suits a wide picture and keeps the
        // shards from crowding above and below the rift.
        const Vector2 p{c.x + std::cos(a) * d * 1.5f, c.y + std::sin(a) * d * 0.9f};
        const float s = h * (0.025f + 0.03f * Hash(k, 8));
        const UI::IconShape shard = IconCanvas::Rotate(IconCanvas::Polygon({{p.x - s, p.y - s * 0.4f},
                                                                            {p.x + s * 0.2f, p.y - s},
                                                                            {p.x + s, p.y + s * 0.3f},
                                                                            {p.x - s * 0.1f, p.y + s}},
                                                                           1.5f),
                                                       p, a);
        // No corner lies further than about 1.08 s from the centre, so the shard fits in this
        // square however it is turned.
        art.canvas.SetClip({p.x - s * 1.6f, p.y - s * 1.6f, s * 3.2f, s * 3.2f});
        art.canvas.Fill(shard, [p, c](Vector2 q) {
            // The sign of the dot product tells whether the pixel is on the half of the shard that
            // faces the rift, which gives a hard edge between lit and dark.
            const float lit = (q.x - p.x) * (c.x - p.x) + (q.y - p.y) * (c.y - p.y) > 0 ? 1.0f : 0.0f;
            return StyleKitPaint::Mix(Color::FromBytes(20, 48, 60), Color::FromBytes(120, 230, 210), lit * 0.7f);
        });
    }
    art.canvas.ClearClip();
    art.CaptionShade(0.56f, 0.55f);
}

// The festival ledger: an open book of accounts under a floating gilt seal, coins spilling around.
void PaintLedger(IconCanvas& canvas) {
    Painting art(canvas, Color::FromBytes(26, 32, 74), Color::FromBytes(120, 78, 52));
    art.Haze(0.3f, 0.28f, Color{1.0f, 0.78f, 0.45f, 0.34f});
    art.Stars(54, 41, 0.4f);
    const float h = art.h, w = art.w;
    const Vector2 seal = art.At(0.7f, 0.519f);
    art.Glow(seal, h * 0.7f, Color{1.0f, 0.82f, 0.46f, 0.55f});
    // The book: two pages rising from a spine, each shaded toward the fold.
    const Vector2 spine{seal.x, h * 0.1f};
    const float page = h * 0.5f, lift = h * 0.12f, tall = h * 0.22f;
    for (const float side : {-1.0f, 1.0f}) {
        // Here t runs from 0 at the spine to 1 at the outer edge. The top rises slightly more than
        // the bottom, so the page grows from 0.22 of the height at the fold to 0.24 outside.
        const auto bottomAt = [&](float t) { return spine.y + (lift - h * 0.02f) * t; };
        const auto topAt = [&](float t) { return spine.y + tall + lift * t; };
        std::vector<Vector2> outline{{spine.x, bottomAt(0)},
                                     {spine.x + side * page * 1.02f, bottomAt(1)},
                                     {spine.x + side * page, topAt(1)},
                                     {spine.x, topAt(0)}};
        // Mirroring the page turns its point order round; reversing the list gives both pages the
        // same winding.
        if (side < 0) std::reverse(outline.begin(), outline.end());
        const Platform::Rect bounds{side < 0 ? spine.x - page * 1.05f : spine.x, spine.y - 6, page * 1.06f,
                                    tall + lift + 12};
        // The page outline grown by 4 pixels is painted first and shows around the paper as the
        // cover.
        art.Shape(IconCanvas::Grow(IconCanvas::Polygon(outline, 1), 4), bounds, Color::FromBytes(110, 50, 30),
                  Color::FromBytes(70, 30, 20));
        art.canvas.SetClip(bounds);
        art.canvas.Fill(IconCanvas::Polygon(outline, 1), [spine, page](Vector2 p) {
            const float k = std::clamp(std::abs(p.x - spine.x) / page, 0.0f, 1.0f);
            return StyleKitPaint::Mix(Color::FromBytes(196, 170, 120), Color::FromBytes(255, 244, 214), std::sqrt(k));
        });
        // Lines of figures across the page.
        for (int32_t line = 0; line < 4; ++line) {
            const float f = 0.3f + 0.16f * static_cast<float>(line);
            const auto at = [&](float t) {
                // Each line lies at a fixed share of the way between the page's lower and upper
                // edges, so it slopes as the page does.
                return Vector2{spine.x + side * page * t, bottomAt(t) + f * (topAt(t) - bottomAt(t))};
            };
            // Lines are counted from the bottom, so the short one, number 3, is the topmost on the
            // page.
            art.canvas.Fill(IconCanvas::Capsule(at(0.14f), at(line == 3 ? 0.6f : 0.86f), 1.4f),
                            Color{0.45f, 0.3f, 0.2f, 0.5f});
        }
        art.canvas.ClearClip();
    }
    // The seal: a gilt disc with a star, ringed.
    const float r = h * 0.09f;
    StyleKitPaint::Ball(art.canvas, seal, r, Color::FromBytes(255, 236, 160), Color::FromBytes(200, 120, 30));
    const Platform::Rect around{seal.x - r * 1.3f, seal.y - r * 1.3f, r * 2.6f, r * 2.6f};
    art.Shape(IconCanvas::Ring(seal, r * 0.78f, 2.5f), around, Color::FromBytes(140, 70, 20),
              Color::FromBytes(140, 70, 20));
    art.canvas.SetClip(around);
    art.canvas.Emblem(IconCanvas::Star(seal, r * 0.55f, r * 0.24f, 5, Pi / 2), Color::FromBytes(255, 250, 220),
                      Color::FromBytes(240, 180, 70), Color::FromBytes(120, 60, 20), seal.y - r * 0.5f,
                      seal.y + r * 0.5f, 2);
    art.canvas.ClearClip();
    // Coins tumbling around the book.
    for (int32_t k = 0; k < 11; ++k) {
        const float a = static_cast<float>(k) * 2.4f + 0.5f;
        const float d = h * (0.22f + 0.16f * Hash(k, 9));
        const Vector2 p{seal.x + std::cos(a) * d * 1.6f, seal.y + std::sin(a) * d * 0.8f};
        const float s = h * (0.022f + 0.016f * Hash(k, 10));
        // Coins that would land in the left half are left out, which keeps the caption side clear.
        // Places depend only on k, so skipping one does not move the others.
        if (p.x < w * 0.5f) continue;
        StyleKitPaint::Ball(art.canvas, p, s, Color::FromBytes(255, 228, 140), Color::FromBytes(190, 110, 30));
    }
    art.CaptionShade(0.56f, 0.55f);
}

} // namespace

// The painters read their size from the canvas, so the size passed here sets the shape of the
// picture: the first two are banners and the others cards.
Platform::Canvas::TextureHandle EventPaintings::Texture(std::string_view key) {
    if (key == "WishFlight")
        return StyleKitPaint::AuthoredOrPainted("UI/LobbyRefresh/WishFlight", BannerWidth, BannerHeight, PaintFlight)
            ->Handle();
    if (key == "FateArena")
        return StyleKitPaint::AuthoredOrPainted("UI/LobbyRefresh/FateArena", BannerWidth, BannerHeight, PaintArena)
            ->Handle();
    if (key == "WishRift")
        return StyleKitPaint::AuthoredOrPainted("UI/LobbyRefresh/WishRift", CardWidth, CardHeight, PaintRift)->Handle();
    // Any key not matched above, an empty one included, ends here and gets the ledger picture.
    return StyleKitPaint::AuthoredOrPainted("UI/LobbyRefresh/WishLedger", CardWidth, CardHeight, PaintLedger)->Handle();
}

} // namespace Pelloran::Screens::Events
