#include "screens/heroes/move_gallery_art.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/numbers.h"
#include "platform/base/vector2.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/style_kit_paint.h"

namespace Pelloran::Screens::Heroes {

using Platform::Color;
using Platform::Vector2;
using UI::IconCanvas;
using UI::IconShape;
using UI::StyleKitPaint;

namespace {

using Platform::Numbers::Clamp01;
using Platform::Numbers::SmoothStep;

// A small fixed hash of a grid cell, 0..1, the same on every run: the grain of stone and paper.
float Grain(int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise over cells of `cell` pixels.
float Cloud(float x, float y, float cell) {
    const float gx = x / cell, gy = y / cell;
    const int32_t ix = static_cast<int32_t>(std::floor(gx)), iy = static_cast<int32_t>(std::floor(gy));
    const float fx = SmoothStep(gx - static_cast<float>(ix)), fy = SmoothStep(gy - static_cast<float>(iy));
    const float a = Grain(ix, iy), b = Grain(ix + 1, iy), c = Grain(ix, iy + 1), d = Grain(ix + 1, iy + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

Color Mix(Color a, Color b, float t) { return StyleKitPaint::Mix(a, b, Clamp01(t)); }

// A straight stroke confined to its own bounds, so a long run of joints stays cheap to paint.
void Seam(IconCanvas& b, Vector2 from, Vector2 to, float width, Color colour) {
    const float pad = width + 2;
    b.SetClip({std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad, std::abs(to.x - from.x) + 2 * pad,
               std::abs(to.y - from.y) + 2 * pad});
    b.Fill(IconCanvas::Capsule(from, to, width / 2), colour);
    b.ClearClip();
}

void Block(IconCanvas& b, float x0, float y0, float x1, float y1, Color top, Color bottom) {
    StyleKitPaint::Polygon(b, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, top, bottom);
}

// The training court at dusk, seen from its balcony: a sky from deep teal to a warm horizon with the
// moon over the dummy's side, hills and a lit pavilion beyond a stone balustrade, a paved floor in
// perspective where the figures stand, and red lacquer pillars and a lintel framing it all.
void PaintCourt(IconCanvas& b) {
    const float w = static_cast<float>(b.Width()), h = static_cast<float>(b.Height());
    const float horizon = 0.43f * h, rail = 0.385f * h;
    const Color zenith{0.05f, 0.16f, 0.2f, 1}, dusk{0.42f, 0.3f, 0.42f, 1}, glow{0.95f, 0.63f, 0.42f, 1};
    const IconShape all = IconCanvas::Box({w / 2, h / 2}, {w, h}, 0);
    b.Fill(all, [&](Vector2 p) {
        const float t = (p.y - horizon) / (h - horizon);
        const Color c = t < 0.35f ? Mix(glow, dusk, t / 0.35f) : Mix(dusk, zenith, (t - 0.35f) / 0.65f);
        // Faint bands of cloud across the upper sky.
        const float cloud = SmoothStep(Clamp01((Cloud(p.x * 0.45f, p.y * 1.6f, 26) - 0.55f) * 2.5f));
        return Mix(c, {0.62f, 0.45f, 0.55f, 1}, cloud * 0.22f * Clamp01(t * 2));
    });
    // The moon with its halo.
    const Vector2 moon{0.7f * w, 0.76f * h};
    b.Glow(moon, 0.2f * w, {1, 0.9f, 0.75f, 0.3f});
    StyleKitPaint::Ball(b, moon, 0.042f * w, {1, 0.98f, 0.9f, 1}, {0.93f, 0.84f, 0.68f, 1});
    StyleKitPaint::Disc(b, moon + Vector2{0.012f * w, 0.006f * w}, 0.011f * w, {0.88f, 0.78f, 0.64f, 0.55f});
    // Two ranges of hills, the far one hazier.
    for (int32_t layer = 0; layer < 2; ++layer) {
        const Color hill = layer == 0 ? Color{0.36f, 0.3f, 0.42f, 1} : Color{0.2f, 0.2f, 0.3f, 1};
        const float base = horizon + (layer == 0 ? 0.09f : 0.05f) * h;
        const float amp = (layer == 0 ? 0.06f : 0.045f) * h;
        b.Fill(all, [&, layer](Vector2 p) {
            const float ridge = base + amp * (0.6f * std::sin(p.x / w * 7.1f + static_cast<float>(layer) * 1.7f) +
                                              0.4f * std::sin(p.x / w * 17.3f + 0.6f));
            const float a = Clamp01((ridge - p.y) + 0.5f);
            Color c = hill;
            c.a = p.y > horizon - 2 ? a : 0;
            return c;
        });
    }
    // The pavilion: a dark hall with warm windows under a roof whose eaves sweep up.
    const float hx = 0.5f * w, hallTop = horizon + 0.085f * h;
    Block(b, hx - 0.11f * w, horizon - 2, hx + 0.11f * w, hallTop, {0.16f, 0.13f, 0.17f, 1}, {0.1f, 0.09f, 0.12f, 1});
    for (int32_t k = 0; k < 4; ++k) {
        const float x = hx - 0.085f * w + static_cast<float>(k) * 0.057f * w;
        Block(b, x, horizon + 0.015f * h, x + 0.03f * w, hallTop - 0.018f * h, {1, 0.78f, 0.42f, 1},
              {0.93f, 0.55f, 0.25f, 1});
        b.Glow({x + 0.015f * w, horizon + 0.04f * h}, 0.05f * w, {1, 0.7f, 0.35f, 0.3f});
    }
    StyleKitPaint::Polygon(b,
                           {{hx - 0.16f * w, hallTop + 0.012f * h},
                            {hx - 0.175f * w, hallTop + 0.035f * h},
                            {hx - 0.07f * w, hallTop + 0.075f * h},
                            {hx, hallTop + 0.105f * h},
                            {hx + 0.07f * w, hallTop + 0.075f * h},
                            {hx + 0.175f * w, hallTop + 0.035f * h},
                            {hx + 0.16f * w, hallTop + 0.012f * h}},
                           {0.2f, 0.15f, 0.2f, 1}, {0.08f, 0.07f, 0.1f, 1});
    Seam(b, {hx - 0.165f * w, hallTop + 0.014f * h}, {hx + 0.165f * w, hallTop + 0.014f * h}, 2.2f,
         {0.85f, 0.6f, 0.3f, 0.9f});
    StyleKitPaint::Disc(b, {hx, hallTop + 0.112f * h}, 0.008f * w, {0.95f, 0.72f, 0.35f, 1});
    // The paved floor, lighter towards the balustrade, with joints running to the far side.
    const Color near{0.33f, 0.25f, 0.24f, 1}, far{0.6f, 0.49f, 0.42f, 1};
    b.Fill(IconCanvas::Box({w / 2, rail / 2}, {w, rail / 2}, 0), [&](Vector2 p) {
        const float t = p.y / rail;
        Color c = Mix(near, far, t);
        const float grain = (Cloud(p.x, p.y * 2, 9) - 0.5f) * 0.06f;
        return Color{c.r + grain, c.g + grain, c.b + grain, 1};
    });
    const Color joint{0.2f, 0.14f, 0.13f, 0.45f};
    for (int32_t k = -7; k <= 7; ++k) {
        const float fx = static_cast<float>(k);
        Seam(b, {hx + fx * 0.06f * w, rail}, {hx + fx * 0.24f * w, 0}, 1.6f, joint);
    }
    for (int32_t k = 1; k <= 6; ++k) {
        const float y = rail * std::pow(static_cast<float>(k) / 7.0f, 1.7f);
        Seam(b, {0, y}, {w, y}, 1.2f + 0.25f * static_cast<float>(6 - k), joint);
    }
    b.Glow({hx, 0.2f * h}, 0.55f * w, {1, 0.82f, 0.58f, 0.16f});
    // The balustrade: a shadow on the floor, the base and top rails and the balusters between.
    Block(b, 0, rail - 0.03f * h, w, rail, {0.1f, 0.07f, 0.08f, 0.35f}, {0.1f, 0.07f, 0.08f, 0});
    const Color stoneLit{0.86f, 0.79f, 0.7f, 1}, stoneDim{0.56f, 0.48f, 0.44f, 1};
    for (float x = 0.035f * w; x < w; x += 0.045f * w) {
        StyleKitPaint::Polygon(b,
                               {{x - 0.009f * w, rail + 0.018f * h},
                                {x + 0.009f * w, rail + 0.018f * h},
                                {x + 0.006f * w, rail + 0.045f * h},
                                {x + 0.011f * w, rail + 0.07f * h},
                                {x - 0.011f * w, rail + 0.07f * h},
                                {x - 0.006f * w, rail + 0.045f * h}},
                               stoneLit, stoneDim);
    }
    Block(b, 0, rail, w, rail + 0.02f * h, stoneLit, stoneDim);
    Block(b, 0, rail + 0.07f * h, w, rail + 0.092f * h, {0.93f, 0.87f, 0.78f, 1}, stoneDim);
    Seam(b, {0, rail + 0.092f * h}, {w, rail + 0.092f * h}, 1.4f, {1, 0.96f, 0.86f, 0.8f});
    // The lintel and its lanterns.
    const Color lacquerLit{0.62f, 0.14f, 0.12f, 1}, lacquerDim{0.34f, 0.06f, 0.07f, 1};
    Block(b, 0, 0.935f * h, w, h, lacquerLit, lacquerDim);
    Seam(b, {0, 0.937f * h}, {w, 0.937f * h}, 2.4f, {0.92f, 0.68f, 0.3f, 1});
    for (const float x : {0.1f * w, 0.9f * w}) {
        Seam(b, {x, 0.935f * h}, {x, 0.86f * h}, 1.4f, {0.25f, 0.12f, 0.08f, 1});
        b.Glow({x, 0.8f * h}, 0.07f * w, {1, 0.6f, 0.25f, 0.35f});
        StyleKitPaint::Ball(b, {x, 0.8f * h}, 0.024f * w, {1, 0.55f, 0.3f, 1}, {0.7f, 0.16f, 0.1f, 1});
        Block(b, x - 0.01f * w, 0.86f * h, x + 0.01f * w, 0.872f * h, {0.95f, 0.72f, 0.32f, 1},
              {0.7f, 0.46f, 0.18f, 1});
        Seam(b, {x, 0.77f * h}, {x, 0.735f * h}, 1.6f, {0.95f, 0.72f, 0.32f, 1});
    }
    // The pillars at either side, lit on their inner faces, with gilt bands.
    for (const bool left : {true, false}) {
        const float x0 = left ? 0 : w - 0.058f * w, x1 = left ? 0.058f * w : w;
        b.Fill(IconCanvas::Box({(x0 + x1) / 2, h / 2}, {(x1 - x0) / 2, h}, 0), [&](Vector2 p) {
            const float across = (p.x - x0) / (x1 - x0);
            return Mix(lacquerDim, lacquerLit, left ? across : 1 - across);
        });
        for (const float y : {0.18f * h, 0.9f * h})
            Block(b, x0, y, x1, y + 0.018f * h, {0.98f, 0.78f, 0.38f, 1}, {0.66f, 0.42f, 0.16f, 1});
        Block(b, x0 - (left ? 0 : 0.012f * w), 0, x1 + (left ? 0.012f * w : 0), 0.05f * h, stoneLit, stoneDim);
    }
}

} // namespace

std::shared_ptr<Platform::Render::Texture2D> MoveGalleryArt::CourtTexture() {
    return StyleKitPaint::AuthoredOrPainted(Court, CourtWidth, CourtHeight, PaintCourt);
}

Platform::Canvas::RawImage& MoveGalleryArt::Picture(Platform::Canvas::Node& parent, std::string id,
                                                    const std::shared_ptr<Platform::Render::Texture2D>& texture) {
    Platform::Canvas::Node& box = parent.CreateChild(std::move(id));
    box.Transform().Stretch();
    auto& image = box.AddComponent<Platform::Canvas::RawImage>();
    image.SetRaycastTarget(false);
    if (texture) image.SetTexture(texture->Handle());
    return image;
}

} // namespace Pelloran::Screens::Heroes
