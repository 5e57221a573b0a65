/*
 * Paints the lobby's background from back to front, so the order of the calls in Draw decides what
 * covers what: sky bands, nebula glows, stars, astrolabe, floor rings and last the shades at head
 * and foot. Positions are fractions of the rectangle while sizes follow its shorter side, so the
 * art fills a screen of any shape without stretching its circles. BuildPersistentLobby puts the
 * drawing on a node behind the canvas's other children.
 */
#include "screens/lobby/lobby_backdrop.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/base/hash.h"
#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Lobby {

using Platform::Color;
using Platform::Vector2;
namespace Ui = Platform::Canvas;

namespace {

// Depends on the index alone, so the stars keep their places on each redraw. The low seven bits go
// into the first character and the rest into the second: 5 gives {5, 0x20} and 128 gives {0,
// 0x21}.
uint32_t Scatter(uint32_t i) {
    const char key[2] = {static_cast<char>(i & 0x7f), static_cast<char>(0x20 + (i >> 7))};
    uint32_t a = Platform::Hash::Fnv1a32(std::string_view(key, 2));
    a = (a ^ (a >> 15)) * 0x2c1b3c6du; // spread the short key's hash over every bit
    return a ^ (a >> 13);
}

} // namespace

void LobbyBackdropArt::Draw(const Platform::Rect& r) {
    const float w = r.width, h = r.height;
    auto at = [&](float u, float v) { return Vector2{r.x + u * w, r.y + v * h}; };
    const float unit = std::min(w, h);
    // Two triangles make a full-width strip shading from c0 at v0 to c1 at v1. Neighbouring strips
    // must use the same colour where they meet, or a seam shows.
    auto band = [&](float v0, float v1, Color c0, Color c1) {
        Tri(at(0, v0), at(1, v0), at(1, v1), c0, c0, c1);
        Tri(at(0, v0), at(1, v1), at(0, v1), c0, c1, c1);
    };
    const Color floor{0.05f, 0.03f, 0.13f, 1}, horizon{0.16f, 0.09f, 0.34f, 1}, sky{0.09f, 0.05f, 0.22f, 1},
        zenith{0.035f, 0.03f, 0.11f, 1};
    band(0, 0.34f, floor, horizon);
    band(0.34f, 0.62f, horizon, sky);
    band(0.62f, 1, sky, zenith);

    // The outer colours have zero alpha, so each glow melts into the sky without a rim.
    Glow(at(0.22f, 0.74f), unit * 0.9f, {0.36f, 0.16f, 0.62f, 0.34f}, {0.2f, 0.08f, 0.4f, 0});
    Glow(at(0.82f, 0.58f), unit * 0.8f, {0.1f, 0.34f, 0.66f, 0.3f}, {0.05f, 0.15f, 0.4f, 0});
    Glow(at(0.5f, 0.36f), unit * 0.85f, {0.52f, 0.34f, 0.9f, 0.32f}, {0.3f, 0.15f, 0.6f, 0});

    for (uint32_t i = 0; i < 120; ++i) {
        // One hash supplies the whole star: the low 16 bits place it across, the high 16 bits
        // place it between 0.36 and 1 in height, and overlapping bits in the middle choose one of
        // five sizes and one of seven strengths.
        const uint32_t a = Scatter(i);
        const float u = static_cast<float>(a & 0xffff) / 65535.0f;
        const float v = 0.36f + 0.64f * static_cast<float>((a >> 16) & 0xffff) / 65535.0f;
        const float size = unit * (0.002f + 0.005f * static_cast<float>((a >> 5) % 5) / 4.0f);
        const float alpha = 0.3f + 0.6f * static_cast<float>((a >> 9) % 7) / 6.0f;
        Glow(at(u, v), size * 2.4f, {0.85f, 0.9f, 1, alpha * 0.5f}, {0.6f, 0.7f, 1, 0});
        // Eleven of the 120, at indices 0, 11 and so on to 110, also get a pointed star over their
        // glow.
        if (i % 11 == 0) Star(at(u, v), size * 3.2f, {0.95f, 0.97f, 1, alpha});
    }

    // The great astrolabe standing over the plaza.
    const Vector2 c = at(0.5f, 0.52f);
    const float R = unit * 0.42f;
    Ring(c, R * 1.12f, unit * 0.003f, {0.6f, 0.75f, 1, 0.22f}, 128);
    Ring(c, R, unit * 0.008f, Fade(Gold, 0.42f), 128);
    Ring(c, R * 0.94f, unit * 0.003f, {1, 0.86f, 0.6f, 0.3f}, 128);
    Ring(c, R * 0.62f, unit * 0.004f, {0.62f, 0.8f, 1, 0.28f}, 96);
    // Ticks stand 15 degrees apart; those at the quarter turns start at 0.84 of the radius instead
    // of 0.9 and so look longer.
    for (int k = 0; k < 24; ++k) {
        const Vector2 d = Axis(static_cast<float>(k) * Platform::Numbers::Pi / 12.0f);
        const float inner = R * (k % 6 == 0 ? 0.84f : 0.9f);
        Line({c.x + d.x * inner, c.y + d.y * inner}, {c.x + d.x * R * 0.97f, c.y + d.y * R * 0.97f}, unit * 0.004f,
             {1, 0.9f, 0.7f, 0.32f});
    }
    // Three lights a third of a turn apart (2.0944 radians) sit on the inner ring, so their 0.62
    // must match that ring's radius.
    for (int k = 0; k < 3; ++k) {
        const Vector2 d = Axis(0.35f + static_cast<float>(k) * 2.0944f);
        const Vector2 p{c.x + d.x * R * 0.62f, c.y + d.y * R * 0.62f};
        Glow(p, unit * 0.03f, {0.7f, 0.92f, 1, 0.7f}, {0.3f, 0.5f, 1, 0});
    }
    Glow(c, R * 0.5f, {0.75f, 0.7f, 1, 0.22f}, {0.5f, 0.4f, 1, 0});

    // The plaza floor: a lit ellipse of rings receding to the horizon.
    const Vector2 f = at(0.5f, 0.2f);
    // Radii grow from 0.28 to 0.76 of the unit while alpha falls from 0.26 to 0.11, so the outer
    // rings fade away.
    for (int k = 0; k < 4; ++k) {
        const float rr = unit * (0.28f + 0.16f * static_cast<float>(k));
        const int segments = 96;
        const float squash = 0.22f;
        uint32_t prevOuter = 0, prevInner = 0;
        const Color col{0.62f, 0.5f, 1, 0.26f - 0.05f * static_cast<float>(k)};
        // The count includes 96 so that the last pair of vertices lands on the first and closes
        // the ring; the first pass has no earlier pair to join.
        for (int s = 0; s <= segments; ++s) {
            const Vector2 d = Axis(static_cast<float>(s) * 2 * Platform::Numbers::Pi / static_cast<float>(segments));
            const uint32_t o = Vertex({f.x + d.x * rr, f.y + d.y * rr * squash}, col);
            // The inner edge has zero alpha, which softens the ring towards its middle.
            const uint32_t in =
                Vertex({f.x + d.x * (rr - unit * 0.006f), f.y + d.y * (rr - unit * 0.006f) * squash}, Fade(col, 0));
            if (s > 0) {
                Triangle(prevOuter, o, in);
                Triangle(prevOuter, in, prevInner);
            }
            prevOuter = o;
            prevInner = in;
        }
    }
    Glow(f, unit * 0.5f, {0.5f, 0.42f, 0.95f, 0.28f}, {0.3f, 0.2f, 0.6f, 0});
    // A soft shade at the head and foot, where the bars sit, keeps their text legible.
    band(0.86f, 1, Fade(zenith, 0), {0.02f, 0.015f, 0.06f, 0.7f});
    band(0, 0.12f, {0.02f, 0.015f, 0.06f, 0.75f}, Fade(floor, 0));
}

Ui::Node& LobbyBackdropView::BuildPersistentLobby(Ui::Node& canvas) {
    Ui::Node& root = UI::UiFactory::Rect(PersistentName, canvas, {0, 0}, {1, 1});
    auto& art = root.AddComponent<LobbyBackdropArt>();
    art.SetRaycastTarget(false);
    // Later siblings draw over earlier ones, so the first place keeps the art behind the pages.
    root.SetAsFirstSibling();
    return root;
}

} // namespace Pelloran::Screens::Lobby
