#pragma once

#include <array>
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

class PathInfernoTimeline;

// Flame plumes rising from a burning path, cut at the flame front, and the larger head flame riding the
// front. Vertex contract with the detail shader: colour, and the first texture channel (along the strip,
// 0..0.6 for plumes and 0..1 for the head; across 1 left / 0 right; the flicker clock; the plume's phase,
// -1 for the head flame). Every array is allocated when the graphic is made.
class PathFlamePlumeGraphic final : public Platform::Canvas::Graphic {
public:
    static constexpr int32_t MaxPathPoints = 256;
    static constexpr int32_t MaxPlumes = 64;
    static constexpr int32_t MaxPlumeSegments = 64;
    static constexpr int32_t MaxHeadSegments = 64;
    static constexpr float TailUvMax = 0.6f;
    static constexpr int32_t MaximumQuadCount = 4160;

    struct Plume {
        float TipDistance = 0.0f;
        float Length = 0.0f;
        float WidthScale = 0.0f;
        float SideOffset = 0.0f;
        float Opacity = 0.0f;
        float Phase = 0.0f;
        float Rate = 0.0f;
        bool operator==(const Plume&) const = default;
    };

    // Sets up the plumes of a new burning; the timeline stays the owner's and is read at every rebuild.
    void Configure(std::span<const Platform::Vector2> path, float width,
                   std::optional<Platform::Canvas::TextureHandle> texture, const PathInfernoTimeline* infernoTimeline);
    // Moves the flicker clock, which wraps at 1024 s.
    void Advance(float delta);

    // Pins the plume layout; 0 derives a new seed for every burning.
    uint32_t VariationSeed() const { return variationSeed_; }
    void SetVariationSeed(uint32_t seed) { variationSeed_ = seed; }
    int32_t LastRenderedQuadCount() const { return lastRenderedQuadCount_; }
    int32_t RenderedHeadCount() const { return renderedHeadCount_; }
    int32_t PathPointCount() const { return pointCount_; }
    int32_t ClusterCount() const { return plumeCount_; }
    float FlowTime() const { return flowTime_; }
    float PathLength() const { return pathLength_; }
    float PlumeWidth() const { return plumeWidth_; }
    Platform::Vector2 PathPoint(int32_t index) const { return points_[static_cast<size_t>(index)]; }
    const Plume& PlumeAt(int32_t index) const { return plumes_[static_cast<size_t>(index)]; }

    void CopyPath(std::span<const Platform::Vector2> path);
    void BuildPlumes(uint32_t seed);
    Platform::Vector2 EvaluateDistance(float distance) const;
    // One xorshift step of the state, mapped to minimum..maximum.
    static float Range(uint32_t& seed, float minimum, float maximum);
    static bool IsFinite(float value);

    uint32_t MainTexture() const override { return plumeTexture_ ? plumeTexture_->id : 0; }

protected:
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;

private:
    friend class Platform::Canvas::Node;
    PathFlamePlumeGraphic();

    void DrawStrip(Platform::Canvas::Mesh& mesh, float start, float end, float headDistance, float width,
                   float sideOffset, float opacity, float phase, float uvMax, int32_t maximumSegments, bool isHead);
    void EvaluateStripEdge(float distance, float start, float length, float width, float offset, float opacity,
                           float phase, float headDistance, bool isHead, Platform::Vector2& left,
                           Platform::Vector2& right, Platform::Color& vertexColor) const;
    void AddQuad(Platform::Canvas::Mesh& mesh, Platform::Vector2 previousLeft, Platform::Vector2 previousRight,
                 Platform::Vector2 left, Platform::Vector2 right, float previousU, float u,
                 Platform::Color previousColor, Platform::Color nextColor, float phase);

    static inline uint32_t nextInstanceSeed = 0;

    std::array<Platform::Vector2, MaxPathPoints> points_{};
    std::array<float, MaxPathPoints> cumulativeDistance_{};
    std::array<Plume, MaxPlumes> plumes_{};
    uint32_t instanceSeed_ = 0;
    int32_t pointCount_ = 0;
    int32_t plumeCount_ = 0;
    float pathLength_ = 0.0f;
    float plumeWidth_ = 144.0f;
    float flowTime_ = 0.0f;
    uint32_t castNumber_ = 0;
    std::optional<Platform::Canvas::TextureHandle> plumeTexture_;
    const PathInfernoTimeline* timeline_ = nullptr;
    FlameStrokeGeometry stroke_;
    std::vector<Platform::Vector2> strokePoints_;
    float strokeHalfWidth_ = 0.9f * 144.0f;
    uint32_t variationSeed_ = 0;
    int32_t lastRenderedQuadCount_ = 0;
    int32_t renderedHeadCount_ = 0;
};

} // namespace Pelloran::Visuals
