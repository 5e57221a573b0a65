#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "visuals/effects/flame_stroke_geometry.h"

namespace Pelloran::Visuals {

// One flowing fire ribbon along a path in layer units; a burning path stacks four (glow, outer, main, core).
// Vertex contract with the flow shader: colour, and the first texture channel (along 0..1, across 1 left /
// 0 right, the layer's flow offset, the path length in units of 850).
class RuzezirePathFlameRibbonGraphic final : public Platform::Canvas::Graphic {
public:
    // Sets the ribbon up for a new burning. Without a texture it draws on the toolkit's plain white; the
    // flow material is taken only with a texture, and only when the device has the shader.
    void Configure(std::optional<Platform::Canvas::TextureHandle> texture, std::span<const Platform::Vector2> path,
                   float width, Platform::Color layerColor, float layerPhase, float speed, float widthMotion,
                   float brightnessMotion);
    void SetReveal(float head, float opacity, float softness);
    void Advance(float deltaSeconds);

    // Keeps the points more than 0.2 units apart; recomputes the arc lengths only when they changed.
    void CopyPath(std::span<const Platform::Vector2> path);
    Platform::Vector2 ResolveTangent(int32_t index, bool closed) const;
    Platform::Vector2 ResolveJoinOffset(int32_t index, Platform::Vector2 fallbackNormal, float halfWidth,
                                        bool closed) const;

    int32_t PointCount() const { return static_cast<int32_t>(points_.size()); }
    float RibbonWidth() const { return ribbonWidth_; }
    float FlowTime() const { return flowTime_; }
    float HeadProgress() const { return headProgress_; }
    float GlobalOpacity() const { return globalOpacity_; }
    float FrontSoftness() const { return frontSoftness_; }
    float TotalPathLength() const { return totalPathLength_; }
    bool ClosedPath() const { return closedPath_; }
    float PathDistance(int32_t index) const { return pathDistances_[static_cast<size_t>(index)]; }
    int32_t PathDistanceCapacity() const { return static_cast<int32_t>(pathDistances_.size()); }
    const FlameStrokeGeometry& Stroke() const { return stroke_; }

    uint32_t MainTexture() const override { return flameTexture_ ? flameTexture_->id : 0; }

protected:
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;

private:
    friend class Platform::Canvas::Node;
    RuzezirePathFlameRibbonGraphic() = default;

    std::vector<Platform::Vector2> points_;
    std::vector<float> pathDistances_;
    float totalPathLength_ = 1.0f;
    bool closedPath_ = false;
    std::optional<Platform::Canvas::TextureHandle> flameTexture_;
    float ribbonWidth_ = 32.0f;
    float flowTime_ = 0.0f;
    float phase_ = 0.0f;
    float flowSpeed_ = 1.0f;
    float widthSway_ = 0.04f;
    float brightnessSway_ = 0.04f;
    float headProgress_ = 1.0f;
    float globalOpacity_ = 1.0f;
    float frontSoftness_ = 0.045f;
    FlameStrokeGeometry stroke_;
};

} // namespace Pelloran::Visuals
