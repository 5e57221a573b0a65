#pragma once

#include <memory>
#include <string_view>

#include "platform/canvas/controls.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/node.h"
#include "platform/render/material.h"

namespace Pelloran::Visuals {

// The fire hero's ball body in place of an orb motif: the premium body image is switched to the shared
// ember material, and every one of its vertices carries the ball's phase in the flame cycle and the heat
// of its fire in the third and fourth components of the first texture channel. The mesh is rebuilt only
// when the heat really changes, so an idle fire ball costs no mesh work.
class RuzezireEmberFlow final : public Platform::Canvas::Component, public Platform::Canvas::IMeshModifier {
public:
    static constexpr std::string_view PremiumBodyPrefix = "Ball_Body_Ruzezire_Premium_v2";
    static constexpr float Cycle = 3.2f;

    // The flow on the premium fire body of the portrait's ball view, or null (no view or body, a plain
    // body, or no ember material on this device).
    static RuzezireEmberFlow* Bind(Platform::Canvas::Node& portrait);

    // One driver tick: intensity 1 (0.24 while petrified) and the shot gain set the heat; the first tick
    // after binding fixes the phase from the beat.
    void Animate(float beat, float intensity, float gain);
    void ModifyMesh(Platform::Canvas::Mesh& mesh) override;

    float Phase() const { return phase; }
    float Heat() const { return heat; }
    bool Initialized() const { return initialized; }

private:
    friend class Platform::Canvas::Node;
    RuzezireEmberFlow() = default;

    Platform::Canvas::Image* Body() const { return GetNode().GetComponent<Platform::Canvas::Image>(); }
    void MarkBodyDirty() const;

    float phase = 0.0f;
    float heat = 1.0f;
    bool initialized = false;
    std::shared_ptr<Platform::Render::Material> ember_;
};

} // namespace Pelloran::Visuals
