#pragma once

#include <array>
#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/node.h"
#include "visuals/effects/projectile_visual_profile.h"

namespace Pelloran::Visuals {

// The contact strokes of straight hero shots: where a shot lands a fan of pointed tips bursts along its
// travel and shrinks away; critical hits add a cross flash. Every live stroke is drawn into this one
// mesh, so any number of hits costs one draw.
class ImpactBrush final : public Platform::Canvas::Graphic {
public:
    static constexpr int32_t MaxStrokes = 20;

    struct Stroke {
        Platform::Vector2 Origin;
        Platform::Vector2 Direction;
        Platform::Color Body;
        Platform::Color Edge;
        float Span = 0.0f;
        float Age = 0.0f;
        float Duration = 0.0f;
        bool Critical = false;
        bool Inward = false;
        int32_t Facets = 2;
    };

    // The brush "StarContact" stretched over the parent, taking no input.
    static ImpactBrush& Create(Platform::Canvas::Node& parent);

    void Confirm(Platform::Vector2 p, Platform::Vector2 travel, Platform::Color impactColor,
                 const ProjectileVisualProfile& style, int32_t stars, bool critical);
    void Advance(float dt);
    int32_t Count() const { return count_; }
    const Stroke& StrokeAt(int32_t index) const { return strokes_[static_cast<size_t>(index)]; }
    int32_t Budget() const { return budget_; }
    // Never above MaxStrokes; a lowered budget lets live strokes expire normally.
    void SetBudget(int32_t budget);

    // One pointed tip: five vertices and four triangles appended to the mesh.
    static void StrokeTip(Platform::Canvas::Mesh& mesh, Platform::Vector2 p, Platform::Vector2 d, float length,
                          float width, Platform::Color body, Platform::Color edge, float alpha);

protected:
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;

private:
    friend class Platform::Canvas::Node;
    ImpactBrush() = default;
    void Fill(Stroke& stroke, Platform::Vector2 p, Platform::Vector2 travel, Platform::Color impactColor,
              const ProjectileVisualProfile& style, int32_t stars, bool critical) const;

    std::array<Stroke, MaxStrokes> strokes_{};
    int32_t count_ = 0;
    int32_t budget_ = MaxStrokes;
};

} // namespace Pelloran::Visuals
