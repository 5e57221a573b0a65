/*
 * Draws a ring of eleven stone facets over a unit's root and lets them form once per target. Bind
 * finds or creates the shell under the root and restarts its age for a new target; Update advances
 * the age and marks the vertices dirty; OnPopulateMesh rebuilds the whole mesh from the age and
 * the current rect. Once the age reaches FormTime, Update asks for no more rebuilds and the shell
 * rests in its final shape.
 */
#include "screens/battle/effects/petrification_vfx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {

using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Mesh;
using Platform::Canvas::Node;

const std::array<Color32, 4> PetrificationVfx::Slate = {Color32{74, 82, 104, 242}, Color32{113, 119, 139, 248},
                                                        Color32{85, 98, 113, 245}, Color32{135, 132, 145, 244}};

void PetrificationVfx::Awake() { ReceiveUpdates(true, false); }

void PetrificationVfx::Bind(Platform::Canvas::Ref<PetrificationVfx>& effect, Node* unitRoot, int32_t target) {
    PetrificationVfx* shell = effect.Get();
    if (target <= 0 || !unitRoot) {
        if (shell && shell->GetNode().ActiveSelf()) shell->GetNode().SetActive(false);
        return;
    }
    if (!shell || shell->GetNode().Parent() != unitRoot) {
        if (shell) shell->GetNode().SetActive(false);
        // A root that carried a shell before gets that one back, so moving between units adds no nodes.
        Node* node = unitRoot->FindChild(ObjectName);
        if (!node) node = &UI::UiFactory::Rect(ObjectName, *unitRoot, {0, 0}, {1, 1});
        shell = &node->GetOrAddComponent<PetrificationVfx>();
        shell->SetRaycastTarget(false);
        shell->targetId = 0;
        node->SetActive(false);
        effect = shell;
    }
    // A repeated call for the same visible target must not reset the age, or a caller binding
    // every frame would hold the shell at its first shape. A hidden shell forms again, even for
    // the same target.
    if (shell->GetNode().ActiveSelf() && shell->targetId == target) return;
    shell->targetId = target;
    shell->age = 0.0f;
    shell->GetNode().SetActive(true);
    shell->SetVerticesDirty();
}

void PetrificationVfx::Update(float unscaledDeltaTime) {
    if (age >= FormTime) return;
    age = std::min(FormTime, age + unscaledDeltaTime);
    SetVerticesDirty();
}

void PetrificationVfx::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    const Platform::Rect rect = GetPixelAdjustedRect();
    const Vector2 C{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    const float R = 0.475f * std::min(rect.width, rect.height);
    const float t = std::clamp(age / FormTime, 0.0f, 1.0f);
    const float e = Platform::Numbers::SmoothStep(t);
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(Faces);
    // k + s sets the angle in facet steps, s being the fraction of the way to the next corner, and
    // d scales the radius R.
    auto point = [&](int32_t k, float d, float s) {
        const float theta = (static_cast<float>(k) + s) * step + 0.19f;
        return C + Vector2{std::cos(theta), std::sin(theta)} * (d * R);
    };
    auto tri = [&](Vector2 a, Vector2 b, Vector2 c, Color32 colour) {
        const uint32_t i = mesh.AddVertex(a, colour);
        mesh.AddVertex(b, colour);
        mesh.AddVertex(c, colour);
        mesh.AddTriangle(i, i + 1, i + 2);
    };
    const Color32 highlight{185, 190, 192, 225}, shade{54, 58, 74, 228};
    const Color32 core{99, 105, 118, static_cast<uint8_t>(std::floor(83.0f * e))};
    const Color32 crackDark{41, 43, 58, 245}, crackLight{51, 53, 67, 245};
    for (int32_t i = 0; i < Faces; ++i) {
        const bool cracked = i % 3 == 0;
        const Vector2 A = point(i, 0.98f, 0.0f), B = point(i + 1, 0.98f, 0.0f);
        // The facet's inner corner starts at 0.97 R, near the rim, and slides inward as e grows:
        // to 0.50 R on cracked facets (0, 3, 6 and 9) and to 0.72 R on the others.
        const Vector2 Q = point(i, 0.97f - e * (cracked ? 0.47f : 0.25f), 0.44f);
        tri(A, B, Q, Slate[static_cast<size_t>(i % 4)]);
        tri(A, point(i, 0.91f, 0.19f), Q, highlight);
        tri(B, point(i + 1, 0.84f, 0.0f), Q, shade);
        tri(C, A, B, core);
        if (cracked) {
            const Vector2 P1 = point(i, 0.96f - 0.52f * e, 0.77f), P2 = point(i, 0.96f - 0.73f * e, 0.54f);
            const Vector2 w{0.046f * R, 0.0f};
            tri(Q, P1, P1 + w, crackDark);
            tri(P1, P1 + w, P2, crackLight);
        }
    }
}

} // namespace Pelloran::Screens::Battle
