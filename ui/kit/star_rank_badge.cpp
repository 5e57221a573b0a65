/*
 * Builds a round rank badge from nested canvas nodes and restyles it when its rank or colours
 * change. The builder creates the children once, by name, and ends in the styling function, which
 * finds them again by those same names, so a renamed child is silently left unstyled. Ranks 1 to 6
 * show as pips placed from a pattern table, while rank 7 hides the pips and shows the crown with
 * the number on it. The discs, crown and bezel are drawn as vertices in code. When a pip binder is
 * installed, it receives the badge after the styling is done.
 */
#include "ui/kit/star_rank_badge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;

namespace {

// Layout goes by child index, so the order of creation decides which pattern place a pip takes;
// the names only label the nodes.
constexpr std::array<const char*, 6> PipNames{"Pip_0", "Pip_1", "Pip_2", "Pip_3", "Pip_4", "Pip_5"};
constexpr float PipHalfExtent = 0.162f;

} // namespace

const std::array<std::vector<Vector2>, 6>& StarRankPips::Patterns() {
    // Entry rank - 1 must hold at least rank points, because Layout indexes it by pip without a
    // check. The six is a pentagon of radius 0.49 around the middle, with the centre pip last.
    static const std::array<std::vector<Vector2>, 6> patterns{{
        {{0.5f, 0.5f}},
        {{0.16f, 0.16f}, {0.84f, 0.84f}},
        {{0.16f, 0.16f}, {0.5f, 0.5f}, {0.84f, 0.84f}},
        {{0.16f, 0.84f}, {0.84f, 0.84f}, {0.84f, 0.16f}, {0.16f, 0.16f}},
        {{0.16f, 0.84f}, {0.84f, 0.84f}, {0.5f, 0.5f}, {0.84f, 0.16f}, {0.16f, 0.16f}},
        {{0.5f, 0.99f}, {0.966f, 0.651f}, {0.788f, 0.104f}, {0.212f, 0.104f}, {0.034f, 0.651f}, {0.5f, 0.5f}},
    }};
    return patterns;
}

void StarRankPips::Layout(Node& group, int32_t rank) {
    // A rank outside 1 to 6 becomes 0, which switches the pips off and keeps the loop from ever
    // reaching the table with index -1.
    const int32_t shown = rank >= 1 && rank <= 6 ? rank : 0;
    for (size_t i = 0; i < std::min<size_t>(group.ChildCount(), 6); ++i) {
        Node& pip = group.Child(i);
        const bool on = static_cast<int32_t>(i) < shown;
        pip.SetActive(on);
        if (!on) continue;
        const Vector2 centre = Patterns()[static_cast<size_t>(shown - 1)][i];
        pip.Transform().Place(centre - Vector2{PipHalfExtent, PipHalfExtent},
                              centre + Vector2{PipHalfExtent, PipHalfExtent});
    }
}

void StarCore::SetEdge(Color edge) {
    // An unchanged colour returns early, so restyling a badge with the same border does not mark
    // its vertices dirty.
    if (edge == edge_) return;
    edge_ = edge;
    SetVerticesDirty();
}

void StarCore::SetCrown(bool crown) {
    if (crown == crown_) return;
    crown_ = crown;
    SetVerticesDirty();
}

void StarCore::Draw(const Platform::Rect& rect) {
    // The shorter side sets the size, so the core stays round in an oblong rectangle. The outer
    // rings go past this radius, up to 1.26 times it, or 1.56 at a crown point, and so draw
    // outside the rectangle.
    const float radius = 0.5f * std::min(rect.width, rect.height);
    if (radius <= 0.0f) return;
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const Color face = GetColor();
    const Color edge = crown_ ? CrownBronze : edge_;
    // Pips: a pale disc rimmed in the edge colour. The crown is a raised plate of the badge's own gold
    // with a honey-to-warm-white rim and bronze points, so the number on it keeps the badge's colour.
    Color low{0.75686276f, 0.8862745f, 0.96862745f, 1}, high{1, 1, 1, 1}, centre = face;
    if (crown_) {
        low = Mix(face, Honey, 0.35f);
        high = Mix(face, WarmWhite, 0.35f);
    } else if (face.r < 0.5f) {
        low = face;
        high = {0.30980393f, 0.43137255f, 0.5137255f, 1};
    }
    // The hub's index is the base for all the ring indices below, so no other vertex may be added
    // between it and the rings.
    const uint32_t hub = Vertex(c, centre);
    // Five rings a direction: the shaded disc edge, the inner rim, the outer rim, the edge and the glow.
    constexpr std::array<float, 5> reach{0.77f, 0.83f, 0.99f, 1.11f, 1.26f};
    for (int32_t i = 0; i < Segments; ++i) {
        const Vector2 d = Axis(2 * Pi * static_cast<float>(i) / Segments);
        // Light comes from the top and slightly from the left: direction (0, 1) gives 0.95, (0,
        // -1) gives 0.05, (-1, 0) gives 0.68 and (1, 0) gives 0.32.
        const float shade = Clamp01(0.5f + 0.45f * d.y - 0.18f * d.x);
        // Pushing out every second of the 16 directions makes the crown's eight points. The two
        // inner rings ignore this factor, so the plate stays round.
        const float u = crown_ && i % 2 == 0 ? 1.24f : 1.0f;
        // The crown's plate stays flat in the face colour; its rim carries the light.
        Vertex(c + d * (reach[0] * radius), crown_ ? face : Mix(low, high, shade));
        Vertex(c + d * (reach[1] * radius), crown_ ? Mix(low, high, shade) : edge);
        Vertex(c + d * (reach[2] * u * radius), crown_ ? Honey : edge);
        Vertex(c + d * (reach[3] * u * radius), edge);
        Vertex(c + d * (reach[4] * u * radius), Fade(edge, 0));
    }
    auto at = [hub](int32_t direction, int32_t ring) {
        // Must match the order in which the loop above adds vertices, five to a direction.
        // Direction 2, ring 3 is hub + 14, and direction 16 wraps to 0 to close the circle.
        return hub + 1 + static_cast<uint32_t>((direction % Segments) * 5 + ring);
    };
    // Each direction adds one triangle at the hub and two for each of the four bands between
    // rings, 144 in all.
    for (int32_t i = 0; i < Segments; ++i) {
        Triangle(hub, at(i + 1, 0), at(i, 0));
        for (int32_t k = 0; k < 4; ++k) {
            Triangle(at(i, k), at(i + 1, k), at(i + 1, k + 1));
            Triangle(at(i + 1, k + 1), at(i, k + 1), at(i, k));
        }
    }
}

void StarRankBezel::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    // Every measure below is a fraction of r, so the bezel scales with the badge; under a radius
    // of 3 it draws nothing.
    if (r < 3.0f) return;
    Arc(c, r * 0.9f, r * 0.2f, 0, 2 * Pi, Fade({0, 0, 0, 1}, 0), Fade({0, 0, 0, 1}, 0.32f), 40);
    // The gloss runs from 0.18 to 0.82 of a half turn, which centres it on the top.
    Arc(c + Vector2{0, r * 0.04f}, r * 0.72f, r * 0.34f, 0.18f * Pi, 0.82f * Pi, Fade({1, 1, 1, 1}, 0.05f),
        Fade({1, 1, 1, 1}, 0.38f), 20);
    Ring(c, r * 0.985f, r * 0.05f, Fade({1, 1, 1, 1}, 0.45f), 40);
}

Node& UiFactory::CenteredStarRankBadge(std::string name, Node& parent, int32_t rank, Color fill, Color border,
                                       float fontSize) {
    Node& badge = CirclePanel(std::move(name), parent, fill, {0.35f, 0.35f}, {0.65f, 0.65f});
    badge.GetComponent<Image>()->SetRaycastTarget(false);
    Rect("Bezel", badge, {0, 0}, {1, 1}).AddComponent<StarRankBezel>();
    Node& socket = Rect("GoldenStarSocket", badge, {0.08f, 0.08f}, {0.92f, 0.92f});
    // The crown look is chosen only here; styling later changes just the socket's colour and
    // whether it is active.
    socket.AddComponent<StarCore>().SetCrown(true);
    Node& pips = Rect("DicePips", badge, {0.12f, 0.12f}, {0.88f, 0.88f});
    // The pips start with no size, and Layout places those that the rank shows.
    for (const char* pipName : PipNames) Rect(pipName, pips, {0, 0}, {0, 0}).AddComponent<StarCore>();
    VexmoorText::Literal(
        Text("Label", badge, "", fontSize, {1, 1, 1, 1}, Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1}));
    StyleCenteredStarRankBadge(badge, rank, fill, border, fontSize);
    return badge;
}

void UiFactory::StyleCenteredStarRankBadge(Node& badge, int32_t rank, Color fill, Color border, float fontSize) {
    // Rank 0 is styled as 1 and rank 9 as 7, so the steps below and the binder see only 1 to 7.
    const int32_t r = std::clamp(rank, 1, 7);
    badge.Transform().Place({0.35f, 0.35f}, {0.65f, 0.65f});
    if (auto* image = badge.GetComponent<Image>()) {
        image->SetColor(fill);
        AddOutline(*image, border, {2, -2});
    }
    Node* socket = badge.FindChild("GoldenStarSocket");
    if (socket) {
        socket->SetActive(r == 7);
        if (auto* core = socket->GetComponent<StarCore>()) core->SetColor(fill);
    }
    Node* pips = badge.FindChild("DicePips");
    if (pips) {
        StarRankPips::Layout(*pips, r);
        // Hidden pips are coloured too. The white face also selects the pale shading in
        // StarCore::Draw, which turns to the dark one when red is below 0.5.
        for (size_t i = 0; i < pips->ChildCount(); ++i)
            if (auto* core = pips->Child(i).GetComponent<StarCore>()) {
                core->SetColor({1, 1, 1, 1});
                core->SetEdge(border);
            }
    }
    Node* label = badge.FindChild("Label");
    if (label)
        if (auto* text = label->GetComponent<Platform::Canvas::Text>()) {
            // The number is written for every rank, even while the text is disabled.
            text->SetText(std::to_string(r));
            text->SetFontSize(fontSize);
            // Dark ink on the gold crown, edged in warm white.
            text->SetColor(StarCore::CrownBronze);
            AddOutline(*text, StarCore::WarmWhite, {1.5f, -1.5f});
            // Below seven the pips tell the rank; the number is read on the seventh's crown.
            text->SetEnabled(r == 7);
        }
    // This comes last so that the binder finds the pips already placed and switched. It runs on
    // every restyle, so the same badge can be handed over repeatedly.
    if (pips && label)
        if (IStarRankPipBinder* binder = StarRankPips::Current()) binder->Bind(badge, *pips, *label, r);
}

} // namespace Pelloran::UI
