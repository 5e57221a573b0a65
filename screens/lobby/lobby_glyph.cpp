#include "screens/lobby/lobby_glyph.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Lobby {

using Platform::Color;
using Platform::Vector2;
namespace Ui = Platform::Ui;

namespace {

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
    auto p = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
    const float k = lit_ ? 1.0f : 0.62f;
    const Color gold = Scale({1, 0.78f, 0.3f, 1}, k), goldDeep = Scale({0.72f, 0.42f, 0.1f, 1}, k);
    const Color ice = Scale({0.62f, 0.9f, 1, 1}, k), iceDeep = Scale({0.18f, 0.45f, 0.85f, 1}, k);
    const Color light = Scale({1, 0.98f, 0.92f, 1}, k);
    const Color ink{0.08f, 0.05f, 0.2f, 0.55f};
    // A soft drop under every glyph so that it stands off the plate.
    Glow(p(0, -0.08f), s * 1.05f, {0.02f, 0.01f, 0.08f, 0.35f}, {0, 0, 0, 0});
    switch (kind_) {
    case LobbyGlyphKind::Coin:
        Glow(c, s * 1.05f, Fade(gold, 0.4f), Fade(gold, 0));
        Plate(c, s * 0.8f, s * 0.8f, s * 0.24f, gold, goldDeep, 0);
        Plate(c, s * 0.62f, s * 0.62f, s * 0.18f, goldDeep, gold, 0);
        Star(c, s * 0.46f, light);
        break;
    case LobbyGlyphKind::Gem:
        Glow(c, s * 1.05f, Fade(ice, 0.45f), Fade(ice, 0));
        Gem(c, s * 0.86f, ice);
        break;
    case LobbyGlyphKind::Store: {
        // A market stall under a striped, scalloped awning.
        Plate(p(0, -0.36f), s * 0.7f, s * 0.44f, s * 0.08f, ice, iceDeep, 0);
        Plate(p(0, -0.5f), s * 0.2f, s * 0.3f, s * 0.05f, Fade(ink, 0.75f), Fade(ink, 0.95f), 0);
        for (int i = 0; i < 4; ++i) {
            const float xc = -0.66f + 0.44f * static_cast<float>(i);
            const Color band = i % 2 == 0 ? gold : light;
            Glow(p(xc, 0.16f), s * 0.22f, band, Scale(band, 0.86f));
            Plate(p(xc, 0.34f), s * 0.22f, s * 0.2f, s * 0.02f, band, Scale(band, 0.82f), 0);
        }
        Line(p(-0.92f, 0.56f), p(0.92f, 0.56f), s * 0.1f, goldDeep);
        break;
    }
    case LobbyGlyphKind::Collection:
        // Two hero cards fanned.
        Plate(p(0.2f, 0.06f), s * 0.46f, s * 0.66f, s * 0.1f, Scale(ice, 0.8f), iceDeep, 0);
        Plate(p(-0.18f, -0.06f), s * 0.48f, s * 0.68f, s * 0.1f, ice, iceDeep, 0);
        Plate(p(-0.18f, -0.06f), s * 0.48f, s * 0.68f, s * 0.1f, light, light, s * 0.07f);
        Star(p(-0.18f, 0.0f), s * 0.3f, gold);
        break;
    case LobbyGlyphKind::Battle:
        // Crossed blades over a round guard.
        Line(p(-0.72f, -0.72f), p(0.62f, 0.62f), s * 0.2f, light);
        Line(p(0.72f, -0.72f), p(-0.62f, 0.62f), s * 0.2f, light);
        Tri(p(0.5f, 0.74f), p(0.78f, 0.78f), p(0.74f, 0.5f), light, light, light);
        Tri(p(-0.5f, 0.74f), p(-0.78f, 0.78f), p(-0.74f, 0.5f), light, light, light);
        Line(p(-0.8f, -0.44f), p(-0.44f, -0.8f), s * 0.18f, gold);
        Line(p(0.8f, -0.44f), p(0.44f, -0.8f), s * 0.18f, gold);
        Glow(c, s * 0.3f, gold, goldDeep);
        break;
    case LobbyGlyphKind::Social:
        // Two companions.
        Glow(p(0.34f, 0.3f), s * 0.28f, Scale(ice, 0.85f), Scale(iceDeep, 0.9f));
        Plate(p(0.34f, -0.36f), s * 0.4f, s * 0.3f, s * 0.2f, Scale(ice, 0.85f), iceDeep, 0);
        Glow(p(-0.2f, 0.22f), s * 0.34f, light, ice);
        Plate(p(-0.2f, -0.46f), s * 0.5f, s * 0.34f, s * 0.24f, light, ice, 0);
        break;
    case LobbyGlyphKind::Gacha:
        // A wishing orb with a star inside.
        Glow(c, s * 0.95f, Fade({0.8f, 0.55f, 1, 1}, 0.5f * k), {0.5f, 0.3f, 1, 0});
        Ring(c, s * 0.7f, s * 0.1f, gold, 48);
        Glow(c, s * 0.62f, Scale({0.82f, 0.66f, 1, 1}, k), Scale({0.42f, 0.2f, 0.85f, 1}, k));
        Star(c, s * 0.5f, light);
        break;
    case LobbyGlyphKind::Modules: {
        // A hexagonal module chip.
        uint32_t centre = Vertex(c, ice);
        uint32_t first = 0, prev = 0;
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
    case LobbyGlyphKind::Settings: {
        // A gear.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * Platform::Numbers::Pi / 4;
            const Vector2 d = Axis(a);
            Line(p(d.x * 0.5f, d.y * 0.5f), p(d.x * 0.9f, d.y * 0.9f), s * 0.3f, light);
        }
        Ring(c, s * 0.56f, s * 0.26f, light, 40);
        Glow(c, s * 0.3f, Scale(iceDeep, 0.6f), Scale(iceDeep, 0.4f));
        break;
    }
    }
}

} // namespace Pelloran::Screens::Lobby
