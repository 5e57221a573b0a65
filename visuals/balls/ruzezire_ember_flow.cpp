/*
 * Puts the ember material on a ball's body image and feeds its vertices two numbers, a phase and a
 * heat. Bind picks the body and resets the component, the first Animate after it fixes the phase,
 * and later ticks change only the heat. Each change marks the mesh dirty, and ModifyMesh writes
 * the values when the mesh is rebuilt.
 */
#include "visuals/balls/ruzezire_ember_flow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/ruzezire_materials.h"

namespace Pelloran::Visuals {

using Platform::Canvas::Image;

namespace {

bool Approximately(float a, float b) { return std::fabs(a - b) < 0.000001f * std::max(std::fabs(a), std::fabs(b)); }

} // namespace

RuzezireEmberFlow* RuzezireEmberFlow::Bind(Platform::Canvas::Node& portrait) {
    std::vector<Visuals::BallVisualView*> views;
    portrait.GetComponentsInChildren(views, true);
    if (views.empty()) return nullptr;
    Image* body = views.front()->PaintedBody();
    if (body == nullptr || !body->Enabled() || !body->GetSprite()) return nullptr;
    if (!body->GetSprite()->name.starts_with(PremiumBodyPrefix)) return nullptr;
    std::shared_ptr<Platform::Render::Material> ember = Visuals::RuzezireMaterials::Ember();
    if (!ember) return nullptr;

    RuzezireEmberFlow& flow = body->GetNode().GetOrAddComponent<RuzezireEmberFlow>();
    body->SetMaterial(ember->Handle());
    flow.ember_ = std::move(ember);
    // The component may remain from an earlier bind, so clearing this makes the next Animate take
    // a fresh phase.
    flow.initialized = false;
    flow.heat = 1.0f;
    body->SetVerticesDirty();
    return &flow;
}

void RuzezireEmberFlow::Animate(float beat, float intensity, float gain) {
    // With no gain, intensity 1 gives 1 and 0.24 gives 0.4072; gain is added after the clamp, so
    // heat can pass 1.
    const float h = 0.22f + 0.78f * std::clamp(intensity, 0.0f, 1.0f) + gain;
    if (initialized) {
        if (Approximately(h, heat)) return;
        heat = h;
        MarkBodyDirty();
        return;
    }
    const float x = beat - GetScene().GetEngine().UnscaledTime();
    // The floor wraps negative offsets too: x = -1 gives -1 + 3.2 = 2.2.
    phase = std::isfinite(x) ? std::clamp(x - std::floor(x / Cycle) * Cycle, 0.0f, Cycle) : 0.0f;
    initialized = true;
    heat = h;
    MarkBodyDirty();
}

void RuzezireEmberFlow::MarkBodyDirty() const {
    if (Image* body = Body()) body->SetVerticesDirty();
}

void RuzezireEmberFlow::ModifyMesh(Platform::Canvas::Mesh& mesh) {
    const Image* body = Body();
    if (!IsActiveAndEnabled() || body == nullptr || !ember_ || ember_->IsDestroyed() ||
        body->Material().id != ember_->Id()) {
        return;
    }
    for (Platform::Canvas::UiVertex& vertex : mesh.vertices) {
        vertex.uv0.z = phase;
        vertex.uv0.w = heat;
    }
}

} // namespace Pelloran::Visuals
