/*
 * Draws the ornaments of the overclock page in code: the chart, the sockets and the name plaques,
 * all through one graphic class. The factory methods create a stretched child through Add, store
 * layer, slot and accent, and mark the vertices dirty; Draw later picks the routine by layer.
 * Positions and radii are worked out from the rectangle on each draw, and within a routine later
 * shapes lie over earlier ones, so the order of calls matters.
 */
#include "screens/modules/overclock_socket_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "screens/meta_art/module_presentation.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Modules {

using Platform::Color;
using Platform::Vector2;
namespace Ui = Platform::Canvas;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// The two enamel sets of the sockets: violet for the amplifier, teal for the three module slots.
struct Enamel {
    Color deep, mid, glow, plaqueTop, plaqueBottom;
};
constexpr Enamel Violet{Color::FromBytes(51, 29, 83), Color::FromBytes(130, 79, 159), Color::FromBytes(199, 132, 247),
                        Color::FromBytes(107, 65, 141), Color::FromBytes(54, 32, 86)};
constexpr Enamel Teal{Color::FromBytes(15, 46, 63), Color::FromBytes(45, 107, 121), Color::FromBytes(104, 211, 213),
                      Color::FromBytes(42, 86, 93), Color::FromBytes(18, 47, 58)};

const Enamel& EnamelOf(int32_t slot) { return slot == 3 ? Violet : Teal; }

// Linear mix including alpha: t = 0 gives from and t = 1 gives to. t is not clamped.
Color Toward(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Keeps the lookup in Stones within its four entries.
int32_t SlotIndex(int32_t index) { return std::clamp(index, 0, 3); }

const char* LayerName(OverclockSocketArt::Layer layer) {
    switch (layer) {
    case OverclockSocketArt::Layer::Socket: return "Socket";
    case OverclockSocketArt::Layer::Plaque: return "Plaque";
    case OverclockSocketArt::Layer::Chart: break;
    }
    return "Chart";
}

} // namespace

const std::array<Color, 4> OverclockSocketArt::Stones{Color::FromBytes(255, 111, 66), Color::FromBytes(72, 191, 248),
                                                      Color::FromBytes(52, 227, 193), Color::FromBytes(213, 137, 255)};

// The fields are set after the component exists, so the vertices are marked dirty to have it drawn
// with them. slot_ keeps the index as given; only the colour lookup is clamped.
OverclockSocketArt& OverclockSocketArt::Add(Ui::Node& parent, Layer layer, int32_t index) {
    Ui::Node& rect = UI::UiFactory::Rect(std::string("Astrolabe") + LayerName(layer), parent, {0, 0}, {1, 1});
    auto& art = rect.AddComponent<OverclockSocketArt>();
    art.SetRaycastTarget(false);
    art.layer_ = layer;
    art.slot_ = index;
    art.accent_ = Stones[static_cast<size_t>(SlotIndex(index))];
    art.SetVerticesDirty();
    return art;
}

OverclockSocketArt& OverclockSocketArt::Chart(Ui::Node& root) { return Add(root, Layer::Chart, 0); }

// A non-empty grade replaces the slot's stone colour with the grade's colour. Both fields change
// after Add, hence the second dirty mark.
OverclockSocketArt& OverclockSocketArt::Socket(Ui::Node& card, int32_t index, std::string_view grade) {
    OverclockSocketArt& art = Add(card, Layer::Socket, index);
    art.filled_ = !grade.empty();
    if (art.filled_) art.accent_ = MetaArt::CartoonRewardStyle::GradeColor(grade);
    art.SetVerticesDirty();
    return art;
}

OverclockSocketArt& OverclockSocketArt::Plaque(Ui::Text& label, int32_t index) {
    Ui::Node& labelNode = label.GetNode();
    // The plaque becomes a sibling of the label, or its child when the label has no parent.
    Ui::Node& parent = labelNode.Parent() ? *labelNode.Parent() : labelNode;
    OverclockSocketArt& art = Add(parent, Layer::Plaque, index);
    art.Transform().SetAnchors(labelNode.Transform().AnchorMin(), labelNode.Transform().AnchorMax());
    // The plaque was added last and would cover the text, so the label is moved in front of it.
    if (&parent != &labelNode) labelNode.SetAsLastSibling();
    label.SetColor(PlaqueInk);
    label.SetBestFit(true, 18, 29);
    label.SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
    const Vector2 min = labelNode.Transform().OffsetMin(), max = labelNode.Transform().OffsetMax();
    // Narrows the text by 22 on each side, 44 in all. The inset adds to the present offsets, so a
    // second call on the same label would narrow it again.
    labelNode.Transform().SetOffsets({min.x + PlaqueInset, min.y}, {max.x - PlaqueInset, max.y});
    return art;
}

void OverclockSocketArt::Draw(const Platform::Rect& rect) {
    switch (layer_) {
    case Layer::Plaque: DrawPlaque(rect); return;
    case Layer::Chart: DrawChart(rect); return;
    case Layer::Socket: DrawSocket(rect); return;
    }
}

void OverclockSocketArt::DrawChart(const Platform::Rect& rect) {
    const float w = rect.width, h = rect.height;
    auto at = [&](float u, float v) { return Vector2{rect.x + w * u, rect.y + h * v}; };
    // This is the middle of the amplifier's cell in Render. Radii use the width alone, which keeps
    // the rings round on a tall page.
    const Vector2 c = at(0.49f, 0.24f);
    const Color copper = Fade(Color::FromBytes(174, 113, 47), 0.46f);
    const Color faint = Fade(Bronze, 0.43f);

    Ring(c, 0.216f * w, 2.6f, copper, 112);
    Ring(c, 0.231f * w, 1.5f, copper, 112);
    Ring(c, 0.267f * w, 1.6f, Fade(Gold, 0.6f), 128);
    // 80 ticks lie 4.5 degrees apart: every fifth is longer, which makes 16, and every tenth adds
    // a star on the outer ring, which makes 8.
    for (int32_t i = 0; i < 80; ++i) {
        const Vector2 d = Axis(static_cast<float>(i) * Pi / 40.0f);
        const bool major = i % 5 == 0;
        Line(c + 0.231f * w * d, c + (major ? 0.252f : 0.239f) * w * d, major ? 2.8f : 1.6f, copper);
        if (i % 10 == 0) Star(c + 0.267f * w * d, 0.016f * w, Fade(Gold, 0.76f));
    }
    for (int32_t j = 0; j < 3; ++j) {
        // The columns run through the middles of the three module cards: 0.18, 0.492 and 0.804.
        const float u = 0.18f + 0.312f * static_cast<float>(j);
        const Vector2 top = at(u, 0.69f), mid = at(u, 0.493f);
        const Color stone = Stones[static_cast<size_t>(j)];
        Line(top, at(u, 0.9f), 3, faint);
        Line(top, mid, 4, faint);
        Line(top, mid, 1.7f, Light);
        // The outer columns bend through an extra point towards the amplifier, while the middle
        // one already stands above it and ends at its gem.
        if (j != 1) {
            const Vector2 e = at(j == 0 ? 0.313f : 0.667f, 0.41f);
            Line(mid, e, 4, faint);
            Line(mid, e, 1.7f, Light);
            Line(e, c, 3, faint);
            Gem(e, 0.013f * w, stone);
        }
        Gem(mid, 0.016f * w, stone);
        Star(at(u, 0.827f), 0.017f * w, Gold);
    }
    for (const float m : {-1.0f, 1.0f}) {
        Line(c + Vector2{0.153f * w * m, 0}, c + Vector2{0.356f * w * m, 0}, 2, faint);
        Gem(c + Vector2{0.224f * w * m, 0}, 0.025f * w, Stones[3]);
        Star(c + Vector2{0.356f * w * m, 0}, 0.019f * w, Gold);
    }
}

void OverclockSocketArt::DrawSocket(const Platform::Rect& rect) {
    const Enamel& enamel = EnamelOf(slot_);
    const Vector2 p{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float s = rect.width / 2;
    // Each inset equals the scale of the next plate, so the bands meet without a gap; change the
    // two together. The last plate passes 0 as its band. The fourth argument shrinks with the
    // scale, from 0.21 s at 0.994 to about 0.125 s at 0.848.
    auto frame = [&](float scale, float inset, Color top, Color bottom) {
        const float band = inset > 0 ? s * (scale - inset) : 0.0f;
        Plate(p, s * scale, s * scale, s * (0.21f - 0.58f * (0.994f - scale)), top, bottom, band);
    };
    frame(0.994f, 0.976f, Bronze, Bronze);
    frame(0.976f, 0.944f, Light, Gold);
    frame(0.944f, 0.918f, Gold, Bronze);
    frame(0.918f, 0.896f, Bronze, Light);
    frame(0.896f, 0.848f, enamel.deep, enamel.mid);
    frame(0.848f, 0.0f, enamel.deep, Toward(enamel.mid, enamel.deep, 0.16f));

    // A filled socket glows more strongly and has fainter guide lines; an empty one is the other
    // way round.
    Glow(p, 0.86f * s, Fade(enamel.glow, filled_ ? 0.48f : 0.26f), Fade(enamel.deep, 0));
    const Color line = Fade(Light, filled_ ? 0.24f : 0.42f);
    Ring(p, 0.725f * s, 1.8f, line, 72);
    Ring(p, 0.674f * s, 1.3f, line, 72);
    // 32 ticks lie 11.25 degrees apart. Multiples of 8 fall on the axes and get stars; 4, 12, 20
    // and 28 fall on the diagonals and get the corner pieces.
    for (int32_t i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) * Pi / 16.0f;
        const Vector2 d = Axis(a);
        const bool major = i % 4 == 0;
        Line(p + 0.72f * s * d, p + (major ? 0.635f : 0.685f) * s * d, major ? 2.4f : 1.5f, line);
        if (i % 8 == 0) Star(p + 0.7f * s * d, 0.085f * s, Light);
        if (i % 8 == 4) {
            // B lies beyond the half width, yet on a diagonal 1.136 s is only about 0.803 s along
            // each axis, so it stays inside the square card.
            const Vector2 A = p + 0.89f * s * d, B = p + 1.136f * s * d, D = p + 0.79f * s * d;
            const Vector2 n{-std::sin(a), std::cos(a)};
            for (const float m : {-1.0f, 1.0f}) {
                // On a diagonal m * n - d points along one side of the card, so the two arms run
                // about 0.346 s from B, one level and one upright, and form a corner bracket.
                const Vector2 C = B + 0.245f * s * (m * n - d);
                Tri(A, B, C, Gold, Light, Bronze);
                Line(C, A, 1.8f, Light);
                Line(C, D, 1.4f, Fade(Gold, 0.7f));
            }
            Gem(B, 0.1f * s, accent_);
        }
    }
    // Darkens the middle of an empty socket and rings it, where Render places its plus sign.
    if (!filled_) {
        Glow(p, 0.45f * s, Fade(enamel.deep, 0.88f), Fade(enamel.deep, 0));
        Ring(p, 0.355f * s, 1.8f, Fade(Light, 0.72f), 48);
    }
    for (int32_t k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * Pi / 2.0f;
        const Vector2 d = Axis(a), t{std::sin(a), -std::cos(a)};
        const Vector2 E = p + 0.905f * s * d;
        // A flat triangle across the middle of each side, its tip 0.078 s towards the centre and
        // its base 0.58 s wide.
        Tri(E + 0.29f * s * t, E - 0.078f * s * d, E - 0.29f * s * t, Gold, Light, Gold);
        Gem(E, 0.093f * s, accent_);
    }
}

void OverclockSocketArt::DrawPlaque(const Platform::Rect& rect) {
    const Enamel& enamel = EnamelOf(slot_);
    const Vector2 c{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const float hw = 0.482f * rect.width;
    // The smaller limit wins, so a narrow label gets a flatter plaque. At 400 by 100, hw is 192.8
    // and hh is 34; at 200 by 100, hw is 96.4 and hh drops to about 23.6.
    const float hh = std::min(0.34f * rect.height, 0.245f * hw);
    // Back to front: a shadow 3 units lower, then three plates whose fixed insets of 2 and 5 leave
    // thin metal rims round the enamel.
    Plate(c + Vector2{0, -3}, hw, hh, 0.75f * hh, ShadowInk, ShadowInk, 0);
    Plate(c, hw, hh, 0.75f * hh, Gold, Bronze, 0);
    Plate(c, hw - 2, hh - 2, 0.73f * hh, Light, Gold, 0);
    Plate(c, hw - 5, hh - 5, 0.68f * hh, enamel.plaqueTop, enamel.plaqueBottom, 0);
    for (const float m : {-1.0f, 1.0f}) Gem(c + Vector2{m * (hw - 0.55f * hh), 0}, 0.28f * hh, accent_);
}

} // namespace Pelloran::Screens::Modules
