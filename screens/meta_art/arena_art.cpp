/*
 * Builds the arena's two overlays, the salute before a match and the settlement art on a result
 * card, both using laurels cut from one 3 x 3 atlas. Atlas() keeps that texture in a static cache
 * for one UiKit generation: it loads the authored atlas, else reads back a stored painting, else
 * paints each cell per pixel through Shade. Grade turns trophies into a cell, Laurel hands out its
 * sprite and Badge puts it in a fitted square. Open creates the plates and the burst first and
 * then gives their handles to an ArenaSalute, which poses them from its age alone and destroys its
 * own node at the end. ArenaFlourish draws the vector pieces as a mesh, scaled from its rectangle.
 */
#include "screens/meta_art/arena_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/arena_billow.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/painting_store.h"
#include "ui/kit/player_avatar_view.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::MetaArt {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;
using Platform::Numbers::SmoothStep;

namespace {

// ---- The generated laurel atlas ----

struct Metal {
    // Shade mixes from mid towards light on lit areas and uses dark for rims, outlines and the
    // midrib.
    Color dark, mid, light;
};

// The recipe for one atlas cell. ribbonColor is read only when ribbon is set, so rows without a
// ribbon leave it empty.
struct LaurelStyle {
    Metal leaves;
    Metal medal;
    // Leaves on one arc; the other arc mirrors them, so 5 here paints 10.
    int32_t leavesPerSide;
    bool star;
    bool ribbon;
    Color ribbonColor;
};

constexpr Metal Bronze{{0.36f, 0.2f, 0.1f, 1}, {0.7f, 0.43f, 0.22f, 1}, {0.98f, 0.76f, 0.52f, 1}};
constexpr Metal Silver{{0.34f, 0.39f, 0.5f, 1}, {0.7f, 0.76f, 0.85f, 1}, {0.97f, 0.99f, 1, 1}};
constexpr Metal Golden{{0.45f, 0.25f, 0.08f, 1}, {0.87f, 0.63f, 0.27f, 1}, {1, 0.93f, 0.65f, 1}};
constexpr Metal JadeMetal{{0.05f, 0.3f, 0.25f, 1}, {0.2f, 0.7f, 0.55f, 1}, {0.78f, 1, 0.9f, 1}};
constexpr Metal Royal{{0.22f, 0.08f, 0.36f, 1}, {0.56f, 0.28f, 0.82f, 1}, {0.9f, 0.76f, 1, 1}};
constexpr Metal Prism{{0.1f, 0.24f, 0.5f, 1}, {0.35f, 0.78f, 1, 1}, {0.92f, 1, 1, 1}};

// The row index is the cell and so the league grade: 1300 trophies give grade 3, the silver row
// with star and ribbon. Reordering rows changes which laurel a grade shows. The row count is tied
// to ArenaArt::Cells.
const std::array<LaurelStyle, ArenaArt::Cells>& Styles() {
    static const std::array<LaurelStyle, ArenaArt::Cells> styles{{
        {Bronze, Bronze, 5, false, false, {}},
        {Bronze, Bronze, 6, true, false, {}},
        {Silver, Silver, 6, false, false, {}},
        {Silver, Silver, 7, true, true, {0.2f, 0.42f, 0.8f, 1}},
        {Golden, Golden, 7, false, true, {0.8f, 0.16f, 0.2f, 1}},
        {Golden, Golden, 8, true, true, {0.8f, 0.16f, 0.2f, 1}},
        {Golden, JadeMetal, 8, true, true, {0.1f, 0.5f, 0.4f, 1}},
        {Golden, Royal, 8, true, true, {0.45f, 0.18f, 0.7f, 1}},
        {Golden, Prism, 9, true, true, {0.3f, 0.3f, 0.85f, 1}},
    }};
    return styles;
}

// Linear in all four channels, with t not clamped; callers here keep it within 0 to 1.
Color MixColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Premultiplied "over".
void Over(float (&dst)[4], Color c, float coverage) {
    // dst holds colour already multiplied by alpha, which lets layers stack without a division.
    // White at 0.5 over a clear pixel gives 0.5 in all four channels, and a second such layer
    // gives 0.75.
    const float a = Clamp01(c.a * coverage);
    dst[0] = c.r * a + dst[0] * (1 - a);
    dst[1] = c.g * a + dst[1] * (1 - a);
    dst[2] = c.b * a + dst[2] * (1 - a);
    dst[3] = a + dst[3] * (1 - a);
}

// Coverage of an edge at signed distance d (positive inside), one pixel soft.
float Cover(float d, float pixel) { return Clamp01(d / pixel + 0.5f); }

// A point's colour in one laurel, p in the cell's unit square (0.5, 0.5 the centre).
void Shade(const LaurelStyle& s, Vector2 p, float pixel, float (&out)[4]) {
    // Over blends onto what is already there, so the pixel must start fully clear.
    out[0] = out[1] = out[2] = out[3] = 0;
    // y grows upwards. The centre sits a little above the middle of the cell, which leaves room
    // for the ribbon tails that end near y = 0.11.
    const Vector2 c{0.5f, 0.53f};
    const Vector2 d = p - c;
    const float r = std::sqrt(d.x * d.x + d.y * d.y);
    // Soft shadow under everything.
    Over(out, {0.1f, 0.05f, 0.02f, 0.35f}, Clamp01(1 - (std::hypot(d.x, d.y + 0.03f) - 0.3f) / 0.14f) * 0.8f);
    // Ribbon tails below the medal.
    if (s.ribbon)
        for (const float side : {-1.0f, 1.0f}) {
            // A tail is a thick segment from a, under the medal, to b, near the bottom; side
            // mirrors it about the centre line.
            const Vector2 a{c.x + side * 0.03f, c.y - 0.12f}, b{c.x + side * 0.17f, c.y - 0.42f};
            const Vector2 ab = b - a, ap = p - a;
            // Position of the point of a-b nearest to p, clamped to the segment's ends. The two
            // ends are fixed and distinct, so the divisor is never zero.
            const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
            const Vector2 q = a + ab * t;
            // The half width narrows from 0.055 at the medal to 0.045 at the tip.
            const float half = 0.055f - 0.01f * t;
            float dist = half - std::hypot(p.x - q.x, p.y - q.y);
            // A notched swallow tail at the end.
            if (t > 0.85f) dist = std::min(dist, (std::abs((p.x - q.x) * side) - 0.01f) * 3 + (1 - t) * 0.4f);
            const Color tone = MixColor(s.ribbonColor, {0, 0, 0, 1}, 0.35f * t);
            Over(out, tone, Cover(dist, pixel));
        }
    // Leaves on two arcs, tip to tip at the top, each a pointed ellipse along the arc.
    for (const float side : {-1.0f, 1.0f})
        for (int32_t k = 0; k < s.leavesPerSide; ++k) {
            // f runs from 0 at the lowest leaf to 1 at the topmost. The max keeps a style with a
            // single leaf from dividing by zero.
            const float f = static_cast<float>(k) / static_cast<float>(std::max(1, s.leavesPerSide - 1));
            // In degrees this is about -76 to 79. Five leaves make f step by 0.25, so they stand
            // about 39 degrees apart.
            const float angle = (-0.42f + 0.86f * f) * Pi; // from below the side up to near the top
            // Multiplying x by side mirrors the arc, so both sides share the same angles.
            const Vector2 axis{side * std::cos(angle), std::sin(angle)};
            const Vector2 centre = c + axis * 0.34f;
            // The leaf points along the arc towards the top and leans outward.
            const Vector2 along = Vector2{-axis.y * side, axis.x * side} * 0.9f + axis * 0.42f;
            const float len = std::hypot(along.x, along.y);
            // u runs along the leaf and v across it. Both must have unit length, or the leaf size
            // below would be scaled by len.
            const Vector2 u{along.x / len, along.y / len}, v{-u.y, u.x};
            const Vector2 q = p - centre;
            // Offsets are divided by the leaf's half length and half width, so 1 lies on the
            // outline. Leaves shrink towards the top, from 0.105 to 0.085 in half length.
            const float lu = (q.x * u.x + q.y * u.y) / (0.105f - 0.02f * f);
            const float lv = (q.x * v.x + q.y * v.y) / (0.042f - 0.006f * f);
            // The extra lu term makes the ends pointed: at lu = 0.9 the half width is about 0.36
            // of full, where a plain ellipse has 0.44.
            const float e = lu * lu + lv * lv * (1 + 0.6f * lu * lu);
            // An approximate signed distance in cell units: 0 on the outline, 0.035 at the leaf's
            // centre, negative outside.
            const float dist = (1 - std::sqrt(e)) * 0.035f;
            if (dist < -pixel) continue;
            // v points inwards on the right arc and outwards on the left, so the factor side
            // lights the edge facing the medal on both.
            const float lit = Clamp01(0.5f + 0.5f * lv * side);
            Color tone = MixColor(s.leaves.mid, s.leaves.light, lit * 0.8f);
            // Darkening starts at 70 percent of the way to the outline and reaches 0.75 on it.
            tone = MixColor(tone, s.leaves.dark, Clamp01((std::sqrt(e) - 0.7f) * 2.5f));
            // The midrib.
            tone = MixColor(tone, s.leaves.dark, Clamp01(1 - std::abs(lv) * 7) * 0.6f * Clamp01(1 - lu * lu));
            // The dark shape is 0.006 larger and goes down first, so a thin rim stays visible
            // around the leaf painted over it.
            Over(out, s.leaves.dark, Cover(dist + 0.006f, pixel));
            Over(out, tone, Cover(dist, pixel));
        }
    // The medal: a bevelled disc with a rim, lit from the upper left, a star for the higher grades.
    const float medal = 0.17f;
    // The discs are painted from largest to smallest, each covering the middle of the one before:
    // radii 0.182, 0.17, about 0.133 and 0.119. Another order would bury the smaller ones.
    Over(out, s.medal.dark, Cover(medal + 0.012f - r, pixel));
    // d.x - d.y is lowest at the upper left, where bevel reaches 1; at the lower right it falls to
    // 0.
    const float bevel = Clamp01(0.5f - 0.6f * (d.x - d.y) / medal);
    Over(out, MixColor(s.medal.mid, s.medal.light, bevel), Cover(medal - r, pixel));
    Over(out, MixColor(s.medal.dark, s.medal.mid, 0.4f + 0.6f * bevel), Cover(medal * 0.78f - r, pixel));
    const float face = Clamp01(0.5f + 0.7f * (d.y - d.x) / medal);
    Over(out, MixColor(s.medal.mid, s.medal.light, 0.3f * face), Cover(medal * 0.7f - r, pixel));
    if (s.star) {
        // The quarter turn puts a = 0 straight up, so one of the star's five points faces the top.
        const float a = std::atan2(d.y, d.x) - 0.5f * Pi;
        // Shifted into 0 to 1, because the fractional power below needs a base that is not
        // negative.
        const float spoke = std::cos(5.0f * a) * 0.5f + 0.5f;
        // The star's radius swings between about 0.044 in the notches and 0.102 at the points,
        // inside the face's 0.119.
        const float edge = medal * (0.26f + 0.34f * std::pow(spoke, 2.5f));
        Over(out, s.medal.light, Cover(edge - r, pixel));
        Over(out, {1, 1, 1, 0.8f}, Cover(edge * 0.4f - r, pixel));
    }
    // A gloss across the top of the medal.
    const float gloss = Clamp01(1 - std::hypot(d.x + 0.045f, d.y - 0.07f) / 0.09f);
    // Multiplying by the face's coverage keeps the highlight from spilling over the bevel.
    Over(out, {1, 1, 1, 0.35f}, gloss * Cover(medal * 0.7f - r, pixel));
}

// Members are destroyed in reverse order, so the sprites go before the texture and the texture
// before the fallback device. Keep that order when adding fields.
struct LaurelAtlas {
    // The UiKit generation the texture was made under; a different current value makes Atlas()
    // rebuild.
    uint64_t generation = 0;
    std::unique_ptr<Platform::Render::NullGraphicsDevice> fallback;
    std::shared_ptr<Platform::Render::Texture2D> texture;
    std::array<Platform::Canvas::SpriteRef, ArenaArt::Cells> cells{};
};

// Returns a texture of 384 x 384 pixels, filled either from the stored painting or by shading all
// nine cells and then storing the result.
std::shared_ptr<Platform::Render::Texture2D> PaintAtlas(Platform::Render::IGraphicsDevice& device) {
    constexpr int32_t n = ArenaArt::CellPixels, side = 3 * n;
    auto texture = device.CreateTexture(side, side, Platform::Render::TextureFormat::RGBA32, "ArenaLaurels",
                                        Platform::Render::FilterMode::Bilinear);
    // A reference to the texture's own bytes, four per pixel, so writing here fills the texture;
    // Apply must follow the last write.
    std::vector<uint8_t>& raw = texture->RawData();
    // Painted on a build's first start in place of the authored atlas, read back after.
    constexpr std::string_view Key = ArenaArt::AtlasResource;
    // The copies below treat Color32 values as raw RGBA bytes, which holds only at four bytes
    // each.
    static_assert(sizeof(Platform::Canvas::Color32) == 4);
    // The size check protects the memcpy: a stored painting with another pixel count is ignored
    // and the atlas is painted afresh.
    if (std::optional<UI::IconCanvas> stored = UI::PaintingStore::Read(Key, side, side);
        stored && stored->Pixels().size() * 4 == raw.size()) {
        std::memcpy(raw.data(), stored->Pixels().data(), raw.size());
        texture->Apply(true);
        return texture;
    }
    // One pixel measured in the cell's unit square, 1/128, which Shade uses as the width of its
    // soft edges.
    const float pixel = 1.0f / n;
    for (int32_t cell = 0; cell < ArenaArt::Cells; ++cell) {
        // CellRect counts cells from the top while rows are stored from the bottom, so cell 0
        // starts at row 256.
        const Platform::Rect box = ArenaArt::CellRect(cell, side, side);
        const LaurelStyle& style = Styles()[static_cast<size_t>(cell)];
        for (int32_t y = 0; y < n; ++y)
            for (int32_t x = 0; x < n; ++x) {
                float px[4];
                // Half a pixel is added so that colours are sampled at pixel centres.
                Shade(style, {(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel}, pixel,
                      px);
                // Byte offset of the pixel. The first pixel of cell 4, whose box starts at (128,
                // 128), is at (128 * 384 + 128) * 4 = 197120.
                const size_t at = (static_cast<size_t>(static_cast<int32_t>(box.y) + y) * side +
                                   static_cast<size_t>(static_cast<int32_t>(box.x) + x)) *
                                  4;
                // Stored straight, as every other texture is.
                const float a = px[3];
                // Dividing by alpha undoes the premultiplied form Shade returns; a fully clear
                // pixel is written as black to avoid dividing by zero.
                for (int32_t ch = 0; ch < 3; ++ch)
                    raw[at + static_cast<size_t>(ch)] =
                        static_cast<uint8_t>(std::lround(255.0f * Clamp01(a > 0 ? px[ch] / a : 0)));
                raw[at + 3] = static_cast<uint8_t>(std::lround(255.0f * Clamp01(a)));
            }
    }
    // The store takes its own vector of pixels, so the bytes are copied and raw stays intact for
    // the texture.
    std::vector<Platform::Canvas::Color32> pixels(raw.size() / 4);
    std::memcpy(pixels.data(), raw.data(), raw.size());
    UI::PaintingStore::Write(Key, UI::IconCanvas::FromPixels(side, side, std::move(pixels)));
    texture->Apply(true);
    return texture;
}

// Returns the cached atlas, rebuilding it in place when none exists or the UiKit generation has
// moved on. The first call may paint the whole atlas, so it can cost far more than later ones.
LaurelAtlas& Atlas() {
    static LaurelAtlas atlas;
    if (atlas.texture && atlas.generation == UI::UiKit::Generation()) return atlas;
    Platform::Render::IGraphicsDevice& device = UI::PaintedSprite::DeviceOr(atlas.fallback);
    std::shared_ptr<Platform::Render::Texture2D> texture;
    // The authored atlas is tried only with a host device and an existing asset. If loading still
    // yields null, the painted one takes over.
    if (UI::UiKit::Host().Device && Platform::AssetDatabase::Default().Exists(ArenaArt::AtlasResource))
        texture = device.LoadTexture(Platform::AssetDatabase::Default(), ArenaArt::AtlasResource);
    if (!texture) texture = PaintAtlas(device);
    // Cells are measured from the texture's real size, so an authored atlas need not be 384 wide:
    // at 768 each cell is 256.
    for (int32_t cell = 0; cell < ArenaArt::Cells; ++cell)
        atlas.cells[static_cast<size_t>(cell)] =
            Platform::Render::CreateSprite(*texture, ArenaArt::CellRect(cell, texture->Width(), texture->Height()),
                                           {0.5f, 0.5f}, 100.0f, {}, "ArenaLaurel_" + std::to_string(cell));
    // Moved only after the loop, which still reads the local pointer.
    atlas.texture = std::move(texture);
    atlas.generation = UI::UiKit::Generation();
    return atlas;
}

// Makes a centred, outlined label between the given anchors. With literal set the label also goes
// through VexmoorText::Literal, as for "VS" and the streak text.
Platform::Canvas::Text& Caption(Node& parent, std::string name, std::string_view text, float size, Color color,
                                Vector2 min, Vector2 max, bool literal) {
    Platform::Canvas::Text& label = UI::UiFactory::DisplayText(std::move(name), parent, text, size, color,
                                                               Platform::Canvas::TextAnchor::MiddleCenter, min, max);
    if (literal) UI::VexmoorText::Literal(label);
    // size is the upper limit: a long name set at 44 shrinks to fit, down to 14.
    label.SetBestFit(true, 14, static_cast<int32_t>(size));
    UI::UiFactory::AddOutline(label, {0.05f, 0.03f, 0.1f, 0.85f}, {2, -2});
    return label;
}

} // namespace

// ---- Drawn flourishes ----

void ArenaFlourish::SetKind(Kind kind) {
    // Setting the same kind again must not cause a needless mesh rebuild.
    if (kind == kind_) return;
    kind_ = kind;
    SetVerticesDirty();
}

// Each kind has its own case and there is no default, so a new kind draws nothing until it gets
// one.
void ArenaFlourish::Draw(const Platform::Rect& rect) {
    switch (kind_) {
    case Kind::RivalPlate: DrawPlate(rect, {0.9f, 0.26f, 0.32f, 1}); break;
    case Kind::OwnPlate: DrawPlate(rect, Cyan); break;
    case Kind::Versus: DrawVersus(rect); break;
    case Kind::Promotion: DrawPromotion(rect); break;
    case Kind::Streak: DrawStreak(rect); break;
    }
}

// Layers go from back to front, and corners, border and halos derive from the height, so a wider
// plate keeps the same frame. At height 100 the radius is 28 and the border 7.
void ArenaFlourish::DrawPlate(const Platform::Rect& rect, Color accent) {
    const float radius = 0.28f * rect.height;
    const Platform::Rect shadow{rect.x, rect.y - rect.height * 0.05f, rect.width, rect.height};
    RoundHalo(shadow, radius, rect.height * 0.12f, Fade(ShadowInk, 0.7f));
    RoundHalo(rect, radius, rect.height * 0.08f, Fade(accent, 0.45f));
    // Bronze here is the colour inherited from the graphic base, found before the Metal of that
    // name above.
    RoundPlate(rect, radius, Mix(accent, Light, 0.3f), Mix(accent, Bronze, 0.4f));
    const float inset = rect.height * 0.07f;
    const Platform::Rect inner{rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset};
    // Taking the inset off the radius keeps the corners concentric, so the border stays equally
    // thick around them.
    RoundPlate(inner, radius - inset, Mix(Dusk, accent, 0.25f), Night);
    // The shine covers the upper part of the inner plate, from 55 to 93 percent of its height.
    const Platform::Rect shine{inner.x + inset, inner.y + inner.height * 0.55f, inner.width - 2 * inset,
                               inner.height * 0.38f};
    RoundPlate(shine, shine.height * 0.5f, Fade({1, 1, 1, 1}, 0.16f), Fade({1, 1, 1, 1}, 0.02f));
}

void ArenaFlourish::DrawVersus(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    // A box under 12 units on its shorter side draws nothing.
    if (r < 6.0f) return;
    Glow(c, r, Fade(Light, 0.55f), Fade(Ember, 0));
    // Sixteen rays stand 22.5 degrees apart, long and short in turn; their tips have zero alpha,
    // so they fade out.
    for (int32_t i = 0; i < 16; ++i) {
        const float a = 2 * Pi * static_cast<float>(i) / 16.0f;
        const float reach = r * (i % 2 == 0 ? 0.98f : 0.72f);
        Tri(c + Axis(a - 0.09f) * (r * 0.4f), c + Axis(a) * reach, c + Axis(a + 0.09f) * (r * 0.4f), Fade(Light, 0.9f),
            Fade(Ember, 0), Fade(Light, 0.9f));
    }
    // Drawn after the rays because its radius of 0.5 r hides their bases at 0.4 r.
    Disc(c, r * 0.5f, Mix(Ember, Light, 0.35f), Mix(Ember, Bronze, 0.5f));
    Ring(c, r * 0.5f, r * 0.06f, Light, 48);
    Ring(c, r * 0.43f, r * 0.02f, Fade(Bronze, 0.8f), 48);
}

void ArenaFlourish::DrawPromotion(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    if (r < 6.0f) return;
    Glow(c, r, Fade(Light, 0.5f), Fade(Gold, 0));
    for (int32_t i = 0; i < 12; ++i) {
        // The added 15 degrees turns the twelve rays by half their spacing.
        const float a = 2 * Pi * static_cast<float>(i) / 12.0f + Pi / 12.0f;
        Tri(c + Axis(a - 0.12f) * (r * 0.45f), c + Axis(a) * r, c + Axis(a + 0.12f) * (r * 0.45f), Fade(Light, 0.8f),
            Fade(Gold, 0), Fade(Light, 0.8f));
    }
    // Rising chevrons under the laurel.
    for (int32_t k = 0; k < 2; ++k) {
        // The first chevron sits 0.55 r below the centre and the second 0.72 r; the upper one is
        // the brighter.
        const float y = c.y - r * (0.55f + 0.17f * static_cast<float>(k));
        const Vector2 tip{c.x, y + r * 0.12f};
        Line({c.x - r * 0.3f, y}, tip, r * 0.07f, k == 0 ? Light : Gold);
        Line(tip, {c.x + r * 0.3f, y}, r * 0.07f, k == 0 ? Light : Gold);
    }
}

void ArenaFlourish::DrawStreak(const Platform::Rect& rect) {
    // Half the height as radius makes both ends semicircles.
    const float radius = 0.5f * rect.height;
    RoundHalo(rect, radius, rect.height * 0.18f, Fade(Ember, 0.45f));
    RoundPlate(rect, radius, Mix(Ember, Light, 0.25f), Mix(Ember, {0.55f, 0.1f, 0.05f, 1}, 0.5f));
    // A flame at the left end.
    const Vector2 f{rect.x + radius, rect.y + 0.5f * rect.height};
    const float h = rect.height * 0.42f;
    Tri({f.x, f.y + h}, {f.x - h * 0.55f, f.y - h * 0.5f}, {f.x + h * 0.55f, f.y - h * 0.5f}, Light, Ember, Ember);
    // The discs cover the triangle's flat base, giving the flame a round belly and a white core.
    Disc({f.x, f.y - h * 0.35f}, h * 0.55f, Light, Ember);
    Disc({f.x, f.y - h * 0.35f}, h * 0.25f, {1, 1, 1, 1}, Light);
}

// ---- Badge ----

Platform::Rect ArenaArt::CellRect(int32_t cell, int32_t width, int32_t height) {
    // Out-of-range cells are clamped. Cell 5 of a 384 x 384 texture is column 2, row 1 from the
    // top, and so starts at (256, 128) and is 128 wide.
    const int32_t c = std::clamp(cell, 0, Cells - 1);
    const float w = static_cast<float>(width) / 3.0f, h = static_cast<float>(height) / 3.0f;
    // Texture rows are bottom first; the atlas's first row is its top.
    return {w * static_cast<float>(c % 3), h * static_cast<float>(2 - c / 3), w, h};
}

Platform::Canvas::SpriteRef ArenaArt::Laurel(int32_t cell) {
    return Atlas().cells[static_cast<size_t>(std::clamp(cell, 0, Cells - 1))];
}

// Integer division: 399 gives 0, 400 gives 1, and 3200 or more stays at 8. Negative counts are
// taken as 0.
int32_t ArenaArt::Grade(int32_t trophies) { return std::clamp(std::max(trophies, 0) / TrophiesPerGrade, 0, Cells - 1); }

Image& ArenaArt::Badge(Node& host, std::string id, int32_t cell, float l, float b, float r, float t) {
    // id is still needed for the nest's name, so it may be moved only on the next line. The nest
    // holds the anchors, leaving the fitter free to resize the image inside it.
    Node& nest = UI::UiFactory::Rect(id + "Nest", host, {l, b}, {r, t});
    Image& badge = UI::UiFactory::Panel(std::move(id), nest, {1, 1, 1, 1}, {0, 0}, {1, 1});
    // The fitter makes the laurel the largest square its nest holds.
    auto& square = badge.GetNode().AddComponent<Platform::Canvas::AspectRatioFitter>();
    square.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    square.SetAspectRatio(1.0f);
    badge.SetSprite(Laurel(cell));
    badge.SetPreserveAspect(true);
    badge.SetRaycastTarget(false);
    return badge;
}

// ---- Salute ----

void ArenaSalute::Update(float unscaledDeltaTime) {
    // A negative time step counts as zero, so the age never runs backwards.
    age_ += std::max(unscaledDeltaTime, 0.0f);
    if (age_ >= Lifetime()) {
        // Returns straight after destroying the node, so no pose is applied to it.
        GetNode().Destroy();
        return;
    }
    Pose();
}

// Works out everything from age_ and hold_ and accumulates nothing, so it can be called at any
// moment, as Open does before the first update.
void ArenaSalute::Pose() {
    // With reduced effects the plates and burst stand in place at full opacity until Update
    // removes the node, with no slide or fade.
    const bool still = UI::UiMotionPolicy::ReducedEffects();
    const float in = still ? 1.0f : SmoothStep(Clamp01(age_ / SlideSeconds));
    // The fade starts when the hold ends: with a hold of 1.6 the alpha is 0.5 at 1.775 seconds and
    // the node goes at 1.95.
    const float out = still ? 0.0f : Clamp01((age_ - hold_) / FadeSeconds);
    // The rival starts 1200 units to the right and the own plate as far to the left. Halfway
    // through the slide both are 600 out. Each handle is checked, so a missing node is skipped.
    if (Node* rival = rival_.Get()) rival->Transform().SetAnchoredPosition({(1 - in) * 1200.0f, 0});
    if (Node* own = own_.Get()) own->Transform().SetAnchoredPosition({-(1 - in) * 1200.0f, 0});
    if (Node* versus = versus_.Get()) {
        // The burst begins at 0.25 seconds, before the plates have settled at 0.35, and lands at
        // 0.55, shrinking from 1.6 times its size to 1 as it appears.
        const float land = still ? 1.0f : SmoothStep(Clamp01((age_ - 0.25f) / 0.3f));
        const float s = 1.6f - 0.6f * land;
        versus->Transform().SetLocalScale({s, s, 1});
        if (auto* group = versus->GetComponent<Platform::Canvas::CanvasGroup>()) group->SetAlpha(land);
    }
    if (Platform::Canvas::CanvasGroup* group = group_.Get()) group->SetAlpha(1 - out);
}

// Returns the new salute's root, or null for fewer than two players. A salute already on the host
// is replaced.
Node* ArenaArt::Open(Node& host, const Core::Records::BattleMatchDescriptor& descriptor, std::string_view owner,
                     bool online, const HeroLookup& hero, bool dealing) {
    if (descriptor.Players.size() < 2) return nullptr;
    const Core::Records::MatchPlayerDescriptor* own = nullptr;
    const Core::Records::MatchPlayerDescriptor* rival = nullptr;
    for (const auto& player : descriptor.Players) {
        // The first player with the owner's id becomes own and the first other entry the rival, so
        // a second entry with the same id still counts as the rival.
        if (!own && player.PlayerId == owner)
            own = &player;
        else if (!rival)
            rival = &player;
    }
    // Reached when no id matches the owner: the loop has made player 0 the rival, so player 1
    // takes the own plate.
    if (!own) own = (&descriptor.Players[0] == rival) ? &descriptor.Players[1] : &descriptor.Players[0];
    if (!rival || !own) return nullptr;
    // Removed at once, so the old salute and the new one never share the host under the same name.
    if (Node* old = host.FindChild("ArenaSalute")) old->DestroyImmediate();

    Node& root = UI::UiFactory::Rect("ArenaSalute", host, {0, 0}, {1, 1});
    auto& layer = root.AddComponent<Platform::Canvas::Canvas>();
    // The sorting order below is meant to apply on its own rather than follow the parent canvas.
    layer.SetOverrideSorting(true);
    layer.SetSortingOrder(205);
    auto& group = root.AddComponent<Platform::Canvas::CanvasGroup>();
    // A salute never stands between the player and the board.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    Image& veil = UI::UiFactory::Panel("Veil", root, {0.02f, 0.03f, 0.09f, 0.74f}, {0, 0}, {1, 1});
    veil.SetRaycastTarget(false);

    // Builds one player's plate, 0.12 of the root's height, from the given bottom edge: avatar on
    // the left, name and side in the middle, laurel on the right.
    auto plate = [&](const Core::Records::MatchPlayerDescriptor& player, bool mine, float bottom) -> Node& {
        Node& box =
            UI::UiFactory::Rect(mine ? "OwnPlate" : "RivalPlate", root, {0.05f, bottom}, {0.95f, bottom + 0.12f});
        box.AddComponent<ArenaFlourish>().SetKind(mine ? ArenaFlourish::Kind::OwnPlate
                                                       : ArenaFlourish::Kind::RivalPlate);
        const UI::PlayerAvatarView::HeroLookup units = hero ? UI::PlayerAvatarView::HeroLookup(hero) : nullptr;
        UI::PlayerAvatarView::Build(box, player.AvatarId, units, nullptr, {0.02f, 0.1f}, {0.24f, 0.9f}, "");
        // A name is shown as typed; the game's own names (a new commander's, the bots') in the language.
        const std::string name = player.DisplayName.empty() ? std::string("—") : player.DisplayName;
        Platform::Canvas::Text& caption =
            Caption(box, "Name", name, 44, {1, 1, 1, 1}, {0.26f, 0.45f}, {0.78f, 0.9f}, false);
        // Player names are free text, so markup in them must not be interpreted.
        caption.SetRichText(false);
        // The callback copies name, because the local string ends with this call while the caption
        // can be reformatted later.
        UI::VexmoorText::Reformat(caption, [name] { return UI::GameLanguage::Translate(name); });
        Caption(box, "Side", mine ? "我方" : "對手", 30, mine ? UI::KitDrawnGraphic::Cyan : Color{1, 0.62f, 0.62f, 1},
                {0.26f, 0.1f}, {0.5f, 0.45f}, false);
        // Rank is read as a trophy count here, so 850 shows laurel 2.
        ArenaArt::Badge(box, "Laurel", ArenaArt::Grade(player.Rank), 0.78f, 0.06f, 0.98f, 0.94f);
        return box;
    };
    // The rival takes 0.6 to 0.72 of the height and the own plate 0.28 to 0.4, leaving the middle
    // free for the burst.
    Node& rivalPlate = plate(*rival, false, 0.6f);
    Node& ownPlate = plate(*own, true, 0.28f);

    // Both anchors are the centre point, so the offsets alone give a fixed 260 x 260 box.
    Node& versus = UI::UiFactory::Rect("Versus", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-130, -130}, {130, 130});
    versus.AddComponent<ArenaFlourish>().SetKind(ArenaFlourish::Kind::Versus);
    // Pose looks this group up to fade the burst in; without it the burst would only scale.
    versus.AddComponent<Platform::Canvas::CanvasGroup>();
    Caption(versus, "VersusTitle", "VS", 96, {1, 0.97f, 0.85f, 1}, {0.1f, 0.2f}, {0.9f, 0.8f}, true);
    Caption(root, "SaluteTitle", online ? "線上對決" : "競技場對決", 48, UI::AstrolabeGraphic::Light, {0.1f, 0.74f},
            {0.9f, 0.8f}, false);

    auto& salute = root.AddComponent<ArenaSalute>();
    salute.rival_ = &rivalPlate;
    salute.own_ = &ownPlate;
    salute.versus_ = &versus;
    salute.group_ = &group;
    // The whole salute lasts 1.25 seconds before an opening choice and 1.95 otherwise.
    salute.hold_ = dealing ? ArenaSalute::DealingHoldSeconds : ArenaSalute::HoldSeconds;
    salute.ReceiveUpdates(true, false);
    // Puts the pieces in their starting positions now, so they are not seen settled before the
    // first update.
    salute.Pose();
    return &root;
}

// ---- Settlement ----

Node& ArenaArt::Settlement(Node& card, const Receipt& receipt) {
    // A second call returns the existing art untouched, even if the receipt differs.
    if (Node* done = card.FindChild("ArenaSettlement")) return *done;
    Node& art = UI::UiFactory::Rect("ArenaSettlement", card, {0, 0}, {1, 1});
    // Grades are compared, not trophies: 390 to 410 is a promotion, 410 to 790 is not.
    const int32_t before = Grade(receipt.TrophiesBefore), after = Grade(receipt.TrophiesAfter);
    if (after > before) {
        Node& flourish = UI::UiFactory::Rect("Promotion", art, {0.7f, 0.66f}, {1.02f, 1.04f});
        // The fitter sits on a child, so the outer node keeps its anchors, which reach slightly
        // past the card's top right corner.
        Node& burst = UI::UiFactory::Rect("Burst", flourish, {0, 0}, {1, 1});
        burst.AddComponent<ArenaFlourish>().SetKind(ArenaFlourish::Kind::Promotion);
        auto& square = burst.AddComponent<Platform::Canvas::AspectRatioFitter>();
        square.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
        square.SetAspectRatio(1.0f);
    }
    // Shows the grade after the match, also when it has dropped.
    Image& laurel = Badge(art, "LeagueLaurel", after, 0.74f, 0.7f, 0.98f, 1.0f);
    if (after > before) {
        Caption(art, "PromotionLabel", "晉級", 30, UI::AstrolabeGraphic::Light, {0.72f, 0.62f}, {1.0f, 0.71f}, false);
        UI::EnamelGlint::Appear(laurel.GetNode());
    }
    // The nest that Badge created is animated, not the image, whose rectangle belongs to the
    // fitter.
    if (Node* nest = laurel.GetNode().Parent()) UI::ArenaBillow::Play(*nest, 0, true);
    // An exact match; every other outcome leaves the streak badge out.
    if (receipt.Outcome == "Victory") {
        Node& streak = UI::UiFactory::Rect("WinStreak", art, {0.03f, 0.87f}, {0.33f, 0.97f});
        streak.AddComponent<ArenaFlourish>().SetKind(ArenaFlourish::Kind::Streak);
        Platform::Canvas::Text& label =
            Caption(streak, "Label", "", 28, {1, 1, 1, 1}, {0.3f, 0.05f}, {0.97f, 0.95f}, true);
        // A victory counts as a streak of at least one, so a receipt with 0 still reads 1.
        label.SetText(UI::GameLanguage::Format("{0} 連勝", std::max(1, receipt.WinStreak)));
        UI::ArenaBillow::Play(streak, 1, true);
    }
    // Runs last so that it covers the pieces added above; the art spans the whole card and must
    // not take its touches.
    std::vector<Platform::Canvas::Graphic*> graphics;
    art.GetComponentsInChildren(graphics, true);
    for (auto* graphic : graphics) graphic->SetRaycastTarget(false);
    return art;
}

} // namespace Pelloran::Screens::MetaArt
