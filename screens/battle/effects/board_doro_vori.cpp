/*
 * Builds a round fan mesh in place of a graphic's quad. The two setters choose the look through
 * the flags flash and crown and mark the graphic's vertices dirty. ModifyMesh then reads those
 * flags, the graphic's colour and the outline colour, picks a palette, lays one centre vertex plus
 * sixteen spokes of five vertices, and stitches the spokes into rings. On a node without a Graphic
 * the setters still store the flags but request no rebuild.
 */
#include "screens/battle/effects/board_doro_vori.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;

namespace {

// The 22.5 degree step is tied to Segments: 16 * 22.5 = 360, so changing one without the other
// leaves a gap or an overlap in the ring.
std::array<Vector2, BoardDoroVori::Segments> MakeDirections() {
    std::array<Vector2, BoardDoroVori::Segments> d{};
    for (int32_t i = 0; i < BoardDoroVori::Segments; ++i) {
        const double a = static_cast<double>(i) * 22.5 * Platform::Numbers::DoublePi / 180.0;
        d[static_cast<size_t>(i)] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
    return d;
}

using Platform::Numbers::Clamp01;

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

const std::array<Vector2, BoardDoroVori::Segments> BoardDoroVori::Directions = MakeDirections();
const Color BoardDoroVori::WarmWhite{1.0f, 0.96862745f, 0.7490196f, 1.0f};
const Color BoardDoroVori::Honey{1.0f, 0.6784314f, 0.1882353f, 1.0f};
const Color BoardDoroVori::Bronze{0.37254903f, 0.18039216f, 0.043137256f, 1.0f};

// flash starts false, so the first call gets past the early return even for a plain disc; later
// calls with the same shape skip the rebuild.
void BoardDoroVori::SetFlashShape(bool star) {
    if (flash && crown == star) return;
    crown = star;
    flash = true;
    if (auto* graphic = GetNode().GetComponent<Platform::Canvas::Graphic>()) graphic->SetVerticesDirty();
}

void BoardDoroVori::SetCrown(Color face) {
    crown = true;
    if (auto* graphic = GetNode().GetComponent<Platform::Canvas::Graphic>()) {
        graphic->SetColor(face);
        // The same colour would not rebuild, yet the look changed.
        graphic->SetVerticesDirty();
    }
}

void BoardDoroVori::ModifyMesh(Platform::Canvas::Mesh& mesh) {
    if (!IsActiveAndEnabled()) return;
    mesh.Clear();
    const Platform::Rect rect = Transform().GetRect();
    const float R = 0.5f * std::min(rect.width, rect.height);
    // The quad is already cleared here, so a rect without size draws nothing, while the disabled
    // case above leaves the quad as it was.
    if (!(R > 0.0f)) return;
    const Vector2 c{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const auto* graphic = GetNode().GetComponent<Platform::Canvas::Graphic>();
    const Color face = graphic ? graphic->GetColor() : Color::White();

    Color centre, low, high;
    if (flash) {
        centre = Color::White();
        low = WarmWhite;
        high = Color::White();
    } else if (face.r < 0.5f) {
        // Red below one half counts as a dark face and gets a bright crown; the branch below gives
        // a light face a dark one, so the crown stands out on both.
        low = crown ? Honey : face;
        high = crown ? WarmWhite : Color{0.30980393f, 0.43137255f, 0.5137255f, 1.0f};
        centre = crown ? Lerp(low, high, 0.6f) : face;
    } else {
        low = crown ? Color{0.13333334f, 0.09019608f, 0.14901961f, 1.0f}
                    : Color{0.75686276f, 0.8862745f, 0.96862745f, 1.0f};
        high = crown ? Color{0.3019608f, 0.25882354f, 0.24313726f, 1.0f} : Color::White();
        centre = crown ? Lerp(low, high, 0.6f) : face;
    }
    const Color edge = (crown || flash) ? Bronze : EffectColor();
    const bool warm = crown || flash;
    const Color clearEdge{edge.r, edge.g, edge.b, 0.0f};

    using Platform::Canvas::ToColor32;
    mesh.AddVertex(c, ToColor32(centre));
    for (int32_t i = 0; i < Segments; ++i) {
        const Vector2 d = Directions[static_cast<size_t>(i)];
        // Lights the rim from above and a little from the left: up gives 0.95, left 0.68, right
        // 0.32 and down 0.05.
        const float shade = Clamp01(0.5f + 0.45f * d.y - 0.18f * d.x);
        // Stretching the outer three rings on even spokes makes the eight points; their glow ends
        // at 1.26 * 1.24 = 1.56 R, outside the rect.
        const float u = (crown && i % 2 == 0) ? 1.24f : 1.0f;
        mesh.AddVertex(c + d * (0.77f * R), ToColor32(Lerp(low, high, shade)));
        mesh.AddVertex(c + d * (0.83f * R), ToColor32(warm ? WarmWhite : edge));
        mesh.AddVertex(c + d * (0.99f * u * R), ToColor32(warm ? Honey : edge));
        mesh.AddVertex(c + d * (1.11f * u * R), ToColor32(edge));
        mesh.AddVertex(c + d * (1.26f * u * R), ToColor32(clearEdge));
    }
    // Ring k (1..5) of direction i is vertex 1 + 5 i + (k - 1).
    const auto at = [](int32_t i, int32_t k) { return static_cast<uint32_t>(1 + 5 * (i % Segments) + (k - 1)); };
    // A crown-shaped flash skips the inner disc. The centre vertex stays in the mesh regardless,
    // because at() counts from 1.
    const bool hollow = flash && crown;
    // For the last spoke, i + 1 = 16 wraps to spoke 0 and closes the ring.
    for (int32_t i = 0; i < Segments; ++i) {
        if (!hollow) mesh.AddTriangle(0, at(i + 1, 1), at(i, 1));
        for (int32_t k = 1; k <= 4; ++k) {
            mesh.AddTriangle(at(i, k), at(i + 1, k), at(i + 1, k + 1));
            mesh.AddTriangle(at(i + 1, k + 1), at(i, k + 1), at(i, k));
        }
    }
}

} // namespace Pelloran::Screens::Battle
