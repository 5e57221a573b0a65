/*
 * Builds a square picture node inside an anchored box and gives it a texture from the lobby
 * artwork folder, with a painter for a medallion. The resource name is hashed to a seed, and the
 * seed fixes the medallion's colour and star, so the same name gives the same picture.
 */
#include "ui/kit/lobby_artwork_icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/color.h"
#include "platform/base/hash.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using C = IconCanvas;

namespace {

// Converts hue, saturation and value, each from 0 to 1, to an opaque colour. For hue 0 the three
// channels get t = 5, 3 and 1, so red keeps the full value while green and blue drop by v * s,
// which gives red.
Color Hue(float h, float s, float v) {
    const float k[3] = {5, 3, 1};
    float out[3];
    for (int32_t i = 0; i < 3; ++i) {
        const float t = std::fmod(k[i] + h * 6, 6.0f);
        out[i] = v - v * s * std::max(0.0f, std::min({t, 4 - t, 1.0f}));
    }
    return {out[0], out[1], out[2], 1};
}

void PaintMedallion(IconCanvas& c, uint32_t seed) {
    const float hue = static_cast<float>(seed % 360) / 360.0f;
    // The star has 4 to 7 points, taken from higher bits than the low ones so that it varies apart
    // from the hue. A seed of 1000 gives hue 280/360 and 4 + 1 = 5 points.
    const int32_t points = 4 + static_cast<int32_t>((seed >> 9) % 4);
    const Color rim{0.1f, 0.07f, 0.2f, 1};
    Color halo = Hue(hue, 0.5f, 1);
    halo.a = 0.5f;
    c.Glow({64, 64}, 62, halo);
    c.Emblem(C::Circle({64, 64}, 50), Color{1, 0.95f, 0.7f, 1}, Color{0.85f, 0.54f, 0.12f, 1}, rim, 14, 114, 4);
    c.Emblem(C::Circle({64, 64}, 40), Hue(hue, 0.45f, 1), Hue(hue, 0.85f, 0.55f), rim, 24, 104, 2.5f);
    c.Emblem(C::Star({64, 64}, 30, 12, points, 0), Color{1, 1, 1, 1}, Hue(hue, 0.3f, 1), rim, 34, 94, 2);
    c.Glow({48, 86}, 14, Color{1, 1, 1, 0.6f});
}

} // namespace

Platform::Canvas::Node& LobbyArtworkIcon::Draw(std::string name, Platform::Canvas::Node& parent,
                                               std::string_view resource, Vector2 anchorMin, Vector2 anchorMax) {
    // The name is still needed for the inner node, so it is copied here and moved only on the next
    // line. The outer box keeps the caller's anchors while the inner node is fitted to a square.
    Platform::Canvas::Node& box = UiFactory::Rect(name + "Bounds", parent, anchorMin, anchorMax);
    Platform::Canvas::Node& square = UiFactory::Rect(std::move(name), box, {0, 0}, {1, 1});
    auto& fit = square.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fit.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1.0f);
    auto& image = square.AddComponent<Platform::Canvas::RawImage>();
    std::string path(Folder);
    path += resource;
    const uint32_t seed = Platform::Hash::Fnv1a32(resource);
    image.SetTexture(
        KitTextures::Get(path, PaintedSize, PaintedSize, [seed](IconCanvas& c) { PaintMedallion(c, seed); }));
    image.SetRaycastTarget(false);
    return box;
}

} // namespace Pelloran::UI
