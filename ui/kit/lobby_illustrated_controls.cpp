/*
 * Paints the battle-control plates into one atlas and builds clickable controls that show a cut of
 * a texture. BattleControlUv fixes where each plate lies: the painter turns its rectangles into
 * pixels through CellOf, and Button takes such a rectangle to cut artwork out again. SlabOf gives
 * the plate geometry to both Plate and SheenBounds, so a change of its proportions moves the
 * painted slab and the sheen limits together. Texture hands the painter to KitTextures for the
 * battle atlas and sends other names to the authored lookup.
 */
#include "ui/kit/lobby_illustrated_controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using C = IconCanvas;

namespace {

// Where a plate's slab lies in its cell: the cell keeps a margin for the shadow below.
struct Slab {
    float w, h, pad;
    Vector2 c, half;
    float round;
};

// Results are pixels from the cell's own corner, with y growing upwards. Raising the centre by a
// quarter of the pad leaves more room under the slab than over it. A 468 x 286 cell gets a pad of
// 28.6, half extents of 205.4 x 114.4 and a corner radius of about 48, so 35.75 pixels stay free
// below and 21.45 above.
Slab SlabOf(Platform::Rect cell) {
    Slab s;
    s.w = cell.width;
    s.h = cell.height;
    s.pad = std::min(s.w, s.h) * 0.1f;
    s.c = {s.w / 2, s.h / 2 + s.pad * 0.25f};
    s.half = {s.w / 2 - s.pad, s.h / 2 - s.pad};
    s.round = std::min(s.half.x, s.half.y) * 0.42f;
    return s;
}

Platform::Rect CellOf(Platform::Rect uv) {
    return {uv.x * LobbyIllustratedControls::AtlasWidth, uv.y * LobbyIllustratedControls::AtlasHeight,
            uv.width * LobbyIllustratedControls::AtlasWidth, uv.height * LobbyIllustratedControls::AtlasHeight};
}

// One plate: a shadowed, rounded enamel slab with a gilt frame, a lit top, a sheen and, where the
// caption leaves its ends free, side filigree.
void Plate(IconCanvas& canvas, Platform::Rect uv, Color top, Color bottom, Color frame, bool filigree) {
    const Platform::Rect cell = CellOf(uv);
    // The shapes below use cell-local coordinates from SlabOf, so the cell must be set before the
    // first of them is drawn.
    canvas.SetCell(cell);
    const Slab geometry = SlabOf(cell);
    const float pad = geometry.pad, round = geometry.round;
    const Vector2 c = geometry.c, half = geometry.half;
    IconShape slab = C::Box(c, half, round);
    canvas.Shadow(slab, {0, -pad * 0.45f}, pad * 0.5f, Color{0.02f, 0.02f, 0.1f, 0.55f});
    // Drawn 3 pixels larger than the slab and before it, so only a gilt rim of that width stays
    // visible.
    canvas.Fill(C::Box(c, half + Vector2{3, 3}, round + 3), Color::FromRgb24(0xfff2b8), Color::FromRgb24(0xb4741e),
                c.y - half.y, c.y + half.y);
    canvas.Fill(slab, top, bottom, c.y - half.y, c.y + half.y);
    canvas.Bevel(slab, pad * 0.5f, 0.5f);
    canvas.Stroke(C::Box(c, half - Vector2{pad * 0.35f, pad * 0.35f}, round * 0.8f), 2.5f, frame);
    canvas.Gloss(slab, c.y, c.y + half.y, 0.28f);
    for (const float side : {-1.0f, 1.0f}) {
        if (!filigree) break;
        // The stars sit 0.9 of a corner radius in from the slab's ends, about 307 pixels either
        // side of the centre on the 735 x 242 banner.
        const Vector2 at = c + Vector2{side * (half.x - round * 0.9f), 0};
        canvas.Fill(C::Star(at, half.y * 0.34f, half.y * 0.12f, 4, 0), Color::FromRgb24(0xfff6d0),
                    Color::FromRgb24(0xe8b04a), at.y - 20, at.y + 20);
    }
    canvas.Glow(c + Vector2{0, half.y * 0.1f}, half.y * 0.9f, Color{1, 1, 1, 0.16f});
    // Restores the full canvas as the cell, so later drawing does not inherit this plate's.
    canvas.SetCell({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())});
}

void PaintBattleControls(IconCanvas& canvas) {
    Plate(canvas, LobbyIllustratedControls::BattleControlUv(0), Color::FromRgb24(0xff7a6a), Color::FromRgb24(0x9c1f3c),
          Color::FromRgb24(0xffe3a0, 0.8f), false);
    Plate(canvas, LobbyIllustratedControls::BattleControlUv(1), Color::FromRgb24(0x6ff0d4), Color::FromRgb24(0x166f86),
          Color::FromRgb24(0xd8fff4, 0.8f), false);
    Plate(canvas, LobbyIllustratedControls::BattleControlUv(2), Color::FromRgb24(0xffdf7e), Color::FromRgb24(0xd0801c),
          Color::FromRgb24(0xfff6d8, 0.9f), false);
    Plate(canvas, LobbyIllustratedControls::BattleControlUv(3), Color::FromRgb24(0x6f8cff), Color::FromRgb24(0x25267e),
          Color::FromRgb24(0xc8d6ff, 0.8f), true);
}

} // namespace

// The fractions are whole atlas pixels over 735 and 1070: case 0 is a 468 x 286 cell at (128,
// 784). Painter and controls must share these values, or the cut would miss the painted plate.
Platform::Rect LobbyIllustratedControls::BattleControlUv(int32_t index) {
    switch (index) {
    case 0: return {0.17414966f, 0.73271024f, 0.63673466f, 0.26728973f};
    case 1: return {0.17414966f, 0.47850466f, 0.63673466f, 0.2542056f};
    case 2: return {0.17414966f, 0.23644859f, 0.63673466f, 0.24205607f};
    default: return {0, 0.006542027f, 1, 0.22616823f};
    }
}

void LobbyIllustratedControls::SheenBounds(Platform::Rect uv, Vector2& min, Vector2& max) {
    const Slab s = SlabOf(CellOf(uv));
    // Short of the rounded ends too, so a sweep never crosses a corner the rectangle would not cut.
    const float side = s.c.x - s.half.x + s.round;
    // Fractions of the cell, not of the atlas. The slab is centred across, so the right bound
    // mirrors the left. Plate 0 gives about 0.164 to 0.836 across and 0.125 to 0.925 up.
    min = {side / s.w, (s.c.y - s.half.y) / s.h};
    max = {1 - side / s.w, (s.c.y + s.half.y) / s.h};
}

TextureHandle LobbyIllustratedControls::Texture(std::string_view resource) {
    if (resource == BattleControlsAtlas)
        return KitTextures::Get(resource, AtlasWidth, AtlasHeight, PaintBattleControls);
    return KitTextures::Authored(resource).value_or(TextureHandle{});
}

Platform::Canvas::Button& LobbyIllustratedControls::Button(std::string name, Node& parent, std::string_view resource,
                                                           Platform::Rect uv, float aspect, Vector2 anchorMin,
                                                           Vector2 anchorMax, std::function<void()> action,
                                                           float artworkBottom) {
    Image& hit = UiFactory::Panel(std::move(name), parent, Color::Clear(), anchorMin, anchorMax);
    Node& button = hit.GetNode();
    // Zero or a negative value means no reserved strip: the artwork then hangs directly on the
    // button and the emblem box covers all of it. Values above 1 are cut to 1.
    const float bottom = artworkBottom > 0 ? std::min(artworkBottom, 1.0f) : 0.0f;
    Node& area = artworkBottom > 0 ? UiFactory::Rect("ArtworkArea", button, {0, bottom}, {1, 1}) : button;
    Node& artwork = UiFactory::Rect("Artwork", area, {0, 0}, {1, 1});
    auto& fit = artwork.AddComponent<AspectRatioFitter>();
    fit.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(aspect > 0 ? aspect : 1.0f);
    RawImage& image = artwork.AddComponent<RawImage>();
    const TextureHandle texture = Texture(resource);
    image.SetTexture(texture);
    image.SetUvRect(uv);
    // With no texture the image is made transparent, so no untextured block shows while the
    // control stays clickable.
    if (texture.id == 0) image.SetColor(Color::Clear());
    image.SetRaycastTarget(false);
    UiFactory::Rect("EmblemBounds", button, {0, bottom}, {1, 1});
    auto& control = button.AddComponent<Platform::Canvas::Button>();
    control.SetTargetGraphic(&hit);
    control.SetTransition(Selectable::Transition::None);
    control.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        // An empty std::function would throw when called, so a control without an action just
        // plays the click.
        if (action) action();
    });
    return control;
}

} // namespace Pelloran::UI
