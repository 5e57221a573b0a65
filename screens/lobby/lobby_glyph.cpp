/*
 * Draws one of three icons as vector shapes, sized to the shorter side of its rectangle and
 * centred there. SetKind and SetLit store the new state and mark the vertices dirty, and Draw
 * reads both when the shape is next built.
 */
#include "screens/lobby/lobby_glyph.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Lobby {

using Platform::Color;
using Platform::Vector2;
namespace Ui = Platform::Canvas;

namespace {

// Alpha stays as it is, so an unlit glyph grows darker but not see-through.
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

} // namespace

LobbyGlyph& LobbyGlyph::Build(Ui::Node& parent, LobbyGlyphKind kind, Vector2 anchorMin, Vector2 anchorMax) {
    Ui::Node& node = UI::UiFactory::Rect("Icon", parent, anchorMin, anchorMax);
    auto& glyph = node.AddComponent<LobbyGlyph>();
    glyph.SetRaycastTarget(false);
    glyph.kind_ = kind;
    return glyph;
}

void LobbyGlyph::SetKind(LobbyGlyphKind kind) {
    // An unchanged value returns early, so callers may set it repeatedly without forcing a
    // rebuild.
    if (kind_ == kind) return;
    kind_ = kind;
    SetVerticesDirty();
}

void LobbyGlyph::SetLit(bool lit) {
    if (lit_ == lit) return;
    lit_ = lit;
    SetVerticesDirty();
}

void LobbyGlyph::Draw(const Platform::Rect& r) {
    const float s = std::min(r.width, r.height) / 2;
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    // Shapes are given in units of half the shorter side around the centre: in a 60 by 40
    // rectangle s is 20, and p(0.34, 0.3) lies 6.8 across and 6 up.
    auto p = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
    const float k = lit_ ? 1.0f : 0.62f;
    const Color gold = Scale({1, 0.78f, 0.3f, 1}, k);
    const Color ice = Scale({0.62f, 0.9f, 1, 1}, k), iceDeep = Scale({0.18f, 0.45f, 0.85f, 1}, k);
    const Color light = Scale({1, 0.98f, 0.92f, 1}, k);
    // A soft drop under every glyph so that it stands off the plate.
    Glow(p(0, -0.08f), s * 1.05f, {0.02f, 0.01f, 0.08f, 0.35f}, {0, 0, 0, 0});
    switch (kind_) {
    case LobbyGlyphKind::Social:
        // Two companions.
        Glow(p(0.34f, 0.3f), s * 0.28f, Scale(ice, 0.85f), Scale(iceDeep, 0.9f));
        Plate(p(0.34f, -0.36f), s * 0.4f, s * 0.3f, s * 0.2f, Scale(ice, 0.85f), iceDeep, 0);
        // The nearer figure comes second because the heads overlap; it is larger and lighter, so
        // it reads as standing in front.
        Glow(p(-0.2f, 0.22f), s * 0.34f, light, ice);
        Plate(p(-0.2f, -0.46f), s * 0.5f, s * 0.34f, s * 0.24f, light, ice, 0);
        break;
    case LobbyGlyphKind::Gacha:
        // A wishing orb with a star inside.
        Glow(c, s * 0.95f, Fade({0.8f, 0.55f, 1, 1}, 0.5f * k), {0.5f, 0.3f, 1, 0});
        Ring(c, s * 0.7f, s * 0.1f, gold, 48);
        // The orb goes over the halo and ring, and the star must follow it or be hidden.
        Glow(c, s * 0.62f, Scale({0.82f, 0.66f, 1, 1}, k), Scale({0.42f, 0.2f, 0.85f, 1}, k));
        Star(c, s * 0.5f, light);
        break;
    case LobbyGlyphKind::Modules: {
        // A hexagonal module chip.
        uint32_t centre = Vertex(c, ice);
        uint32_t first = 0, prev = 0;
        // A fan of triangles around the centre, with corners 60 degrees apart starting at 30. The
        // seventh corner falls on the first and, being even, has the same pale colour, so the
        // alternating shading closes without a break.
        for (int i = 0; i <= 6; ++i) {
            const Vector2 d = Axis(Platform::Numbers::Pi / 6 + static_cast<float>(i) * Platform::Numbers::Pi / 3);
            const uint32_t v = Vertex(p(d.x * 0.86f, d.y * 0.86f), i % 2 ? iceDeep : Scale(ice, 0.8f));
            if (i == 0)
                first = v;
            else
                Triangle(centre, prev, v);
            prev = v;
        }
        Triangle(centre, prev, first);
        Ring(c, s * 0.42f, s * 0.1f, gold, 6);
        Gem(c, s * 0.26f, light);
        break;
    }
    }
}

} // namespace Pelloran::Screens::Lobby
