/*
 * Builds one mesh of textured strips for a burning path. Configure must run first: it filters the
 * path, measures it and lays out the plumes from a seed. Advance then moves a clock and marks the
 * vertices dirty, and OnPopulateMesh rebuilds the whole mesh from the stored layout, the clock and
 * the timeline. Each strip goes through DrawStrip, which walks along the path, asks
 * EvaluateStripEdge for a left and right point and joins neighbouring edges with AddQuad. The
 * timeline is borrowed, so it must outlive its use here.
 */
#include "visuals/effects/path_flame_plume_graphic.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/ui_math.h"
#include "visuals/balls/ruzezire_materials.h"
#include "visuals/effects/path_inferno_timeline.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Mesh;

namespace {

constexpr float DefaultPlumeWidth = 144.0f;
constexpr float MaxCoordinate = 1000000.0f;
constexpr float StepLength = 17.0f;
constexpr float FlowWrap = 1024.0f;

} // namespace

PathFlamePlumeGraphic::PathFlamePlumeGraphic() {
    // The multiplier is odd, so different counter values give different seeds, and graphics made
    // one after another do not burn alike.
    instanceSeed_ = ++nextInstanceSeed * 747796405u;
    // The stroke takes its full capacity now, so no burning allocates.
    strokePoints_.assign(MaxPathPoints, Vector2::Zero());
    stroke_.Configure(strokePoints_);
    // clear keeps the vector's capacity; the second Configure leaves the stroke without points
    // until a path arrives.
    strokePoints_.clear();
    stroke_.Configure(strokePoints_);
}

void PathFlamePlumeGraphic::Configure(std::span<const Vector2> path, float width,
                                      std::optional<Platform::Canvas::TextureHandle> texture,
                                      const PathInfernoTimeline* infernoTimeline) {
    SetRaycastTarget(false);
    plumeTexture_ = std::move(texture);
    timeline_ = infernoTimeline;
    // A width that is not finite becomes 144. The lower bound of 1 also keeps strokeHalfWidth_, a
    // divisor in EvaluateStripEdge, above zero.
    plumeWidth_ = std::clamp(IsFinite(width) ? width : DefaultPlumeWidth, 1.0f, 512.0f);
    flowTime_ = 0.0f;
    lastRenderedQuadCount_ = 0;
    renderedHeadCount_ = 0;

    CopyPath(path);
    // The stroke gets the filtered points, not the raw path, so it follows the same points that
    // pathLength_ was measured on.
    strokePoints_.assign(points_.begin(), points_.begin() + pointCount_);
    stroke_.Configure(strokePoints_);
    // Wider than any strip needs: at width 144 this is 129.6, while the head flame at its widest
    // reaches about 91 to each side.
    strokeHalfWidth_ = 0.9f * plumeWidth_;
    stroke_.ResolveWidths(strokeHalfWidth_, 0.0f, 0.0f, 0.0f);

    castNumber_ += 1;
    // A pinned seed is used as it is, so the same path and width repeat the same layout. Otherwise
    // the cast number shifts the seed, with unsigned wrap-around.
    uint32_t seed = variationSeed_ != 0 ? variationSeed_ : instanceSeed_ - castNumber_ * 1403630843u;
    // Xorshift never leaves zero: each draw would then return its minimum.
    if (seed == 0) seed = 277803737u;
    BuildPlumes(seed);

    auto detail = RuzezireMaterials::Detail();
    SetMaterial(detail ? detail->Handle() : Platform::Canvas::MaterialHandle{});
    SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    SetVerticesDirty();
    SetMaterialDirty();
}

void PathFlamePlumeGraphic::Advance(float delta) {
    if (!IsFinite(delta) || delta <= 0.0f || pointCount_ < 2) return;
    // Capping the step and wrapping keep the clock small, so the sines stay precise: 1020 + 10
    // gives 6.
    const float x = flowTime_ + std::min(delta, FlowWrap);
    flowTime_ = std::clamp(x - FlowWrap * std::floor(x / FlowWrap), 0.0f, FlowWrap);
    SetVerticesDirty();
}

// Keeps at most 256 points and drops those that are not finite, lie beyond a million units or
// nearly repeat the last one kept. Length and cumulative distances count the kept points alone, so
// fewer than two may remain; the other methods check for that.
void PathFlamePlumeGraphic::CopyPath(std::span<const Vector2> path) {
    pointCount_ = 0;
    pathLength_ = 0.0f;
    if (path.empty()) return;
    const auto count = static_cast<int64_t>(path.size());
    const int64_t samples = std::min<int64_t>(count, MaxPathPoints);
    for (int64_t i = 0; i < samples; ++i) {
        int64_t index = i;
        if (count > MaxPathPoints) {
            // Spreads the 256 samples over the whole path and keeps both ends: with 511 points
            // sample 1 takes index 2 and sample 255 takes index 510.
            index = static_cast<int64_t>(std::nearbyint(static_cast<float>((count - 1) * i) / 255.0f));
            index = std::clamp<int64_t>(index, 0, count - 1);
        }
        const Vector2 point = path[static_cast<size_t>(index)];
        if (!IsFinite(point.x) || !IsFinite(point.y) || std::fabs(point.x) > MaxCoordinate ||
            std::fabs(point.y) > MaxCoordinate) {
            continue;
        }
        if (pointCount_ > 0) {
            const float step = Vector2::Distance(points_[static_cast<size_t>(pointCount_ - 1)], point);
            // Measured from the last kept point, so a run of tiny steps still yields a point once
            // it has moved far enough.
            if (step <= 0.01f) continue;
            pathLength_ += step;
        }
        points_[static_cast<size_t>(pointCount_)] = point;
        cumulativeDistance_[static_cast<size_t>(pointCount_)] = pathLength_;
        ++pointCount_;
    }
}

// The low 24 bits fit a float exactly, and dividing by their largest value gives 0 to 1 with both
// ends possible. The caller's seed moves on with each call, so adding or reordering draws in
// BuildPlumes changes pinned layouts too.
float PathFlamePlumeGraphic::Range(uint32_t& seed, float minimum, float maximum) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    const float unit = static_cast<float>(seed & 0xFFFFFFu) / 16777215.0f;
    return minimum + (maximum - minimum) * std::min(1.0f, unit);
}

bool PathFlamePlumeGraphic::IsFinite(float value) {
    // All exponent bits set means infinity or NaN.
    return (std::bit_cast<uint32_t>(value) & 0x7F800000u) != 0x7F800000u;
}

void PathFlamePlumeGraphic::BuildPlumes(uint32_t seed) {
    plumeCount_ = 0;
    if (pointCount_ < 2 || pathLength_ <= 0.01f) return;
    // At scale 1 a first tip near 82 and 63 steps averaging 120 reach about 7640, so 64 plumes
    // cover a path of 7360. Longer paths stretch lengths and gaps alike: 14720 doubles both.
    const float scale = std::max(1.0f, pathLength_ / 7360.0f);
    float tip = scale * Range(seed, 60.0f, 105.0f);
    // A path shorter than the first tip gets no plumes, just the head flame.
    while (tip < pathLength_ && plumeCount_ < MaxPlumes) {
        Plume& plume = plumes_[static_cast<size_t>(plumeCount_++)];
        plume.TipDistance = tip;
        plume.Length = scale * Range(seed, 125.0f, 215.0f);
        plume.WidthScale = Range(seed, 0.9f, 1.22f);
        plume.SideOffset = plumeWidth_ * Range(seed, -0.025f, 0.025f);
        plume.Opacity = Range(seed, 0.65f, 0.91f);
        plume.Phase = Range(seed, 0.15f, 6.25f);
        plume.Rate = Range(seed, 2.1f, 4.2f);
        tip += scale * Range(seed, 90.0f, 150.0f);
    }
}

Vector2 PathFlamePlumeGraphic::EvaluateDistance(float distance) const {
    if (pointCount_ < 1) return Vector2::Zero();
    if (distance <= 0.0f) return points_[0];
    if (distance >= pathLength_) return points_[static_cast<size_t>(pointCount_ - 1)];
    // Finds the first point at or past the distance. Starting at 1 keeps lo - 1 valid. With
    // distances 0, 10, 30 and a request for 15, lo ends at 2 and the weight is 5 / 20 = 0.25.
    int32_t lo = 1;
    int32_t hi = pointCount_ - 1;
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (distance > cumulativeDistance_[static_cast<size_t>(mid)]) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    const float from = cumulativeDistance_[static_cast<size_t>(lo - 1)];
    const float span = cumulativeDistance_[static_cast<size_t>(lo)] - from;
    const float weight = span <= 0.01f ? 0.0f : std::clamp((distance - from) / span, 0.0f, 1.0f);
    const Vector2 a = points_[static_cast<size_t>(lo - 1)];
    return a + (points_[static_cast<size_t>(lo)] - a) * weight;
}

void PathFlamePlumeGraphic::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    // Reset before the early return, so the counters read zero when nothing is drawn.
    lastRenderedQuadCount_ = 0;
    renderedHeadCount_ = 0;
    if (!plumeTexture_ || timeline_ == nullptr || timeline_->Finished() || timeline_->GlobalOpacity() <= 0.0f ||
        pointCount_ < 2 || pathLength_ <= 0.01f) {
        return;
    }
    const float headDistance = timeline_->HeadProgress() * pathLength_;
    if (headDistance <= 0.01f) return;

    const float t = flowTime_;
    for (int32_t i = 0; i < plumeCount_; ++i) {
        const Plume& plume = plumes_[static_cast<size_t>(i)];
        const float base = plume.TipDistance - plume.Length;
        // The front has not reached this plume's root yet. A plume it has partly passed is cut in
        // DrawStrip.
        if (!(base < headDistance)) continue;
        // Two sines at different rates keep width and brightness from pulsing together: f moves
        // the width factor between 0.81 and 1.03, e drives the opacity.
        const float e = std::sin(plume.Phase + plume.Rate * t);
        const float f = std::sin(2.3f * plume.Phase + 0.71f * plume.Rate * t);
        const float h = PathInfernoTimeline::SmoothStep((e + 1.0f) * 0.5f);
        DrawStrip(mesh, base, plume.TipDistance, headDistance, (0.92f + 0.11f * f) * plume.WidthScale * plumeWidth_,
                  plume.SideOffset, plume.Opacity * (0.56f + 0.44f * h), plume.Phase, TailUvMax, MaxPlumeSegments,
                  false);
    }

    // At width 144 the head is about 266 long. It is drawn last, after the plumes in the mesh.
    const float headLength = std::min(pathLength_, 1.85f * plumeWidth_);
    const float headWidth =
        1.16f * plumeWidth_ * (1.0f + 0.055f * std::sin(5.3f * t) + 0.035f * std::sin(8.7f * t + 1.4f));
    const int32_t before = lastRenderedQuadCount_;
    DrawStrip(mesh, headDistance - headLength, headDistance, headDistance, headWidth, 0.0f, 0.79f, -1.0f, 1.0f,
              MaxHeadSegments, true);
    renderedHeadCount_ = lastRenderedQuadCount_ > before ? 1 : 0;
}

void PathFlamePlumeGraphic::DrawStrip(Mesh& mesh, float start, float end, float headDistance, float width,
                                      float sideOffset, float opacity, float phase, float uvMax,
                                      int32_t maximumSegments, bool isHead) {
    if (opacity <= 0.001f) return;
    // start and end keep the strip's full extent, while a and b bound the visible part. The
    // texture is therefore cut, not squeezed: a head from -166 to 100 begins at 0 with u near
    // 0.62.
    float a = std::max(0.0f, start);
    const float b = std::min({pathLength_, headDistance, end});
    if (b - a <= 0.01f) return;
    const float span = std::max(0.01f, end - start);
    Vector2 previousLeft;
    Vector2 previousRight;
    Color previousColor;
    EvaluateStripEdge(a, start, span, width, sideOffset, opacity, phase, headDistance, isHead, previousLeft,
                      previousRight, previousColor);
    float previousU = Platform::Numbers::Clamp01((a - start) / span) * uvMax;
    if (maximumSegments < 1 || a >= b - 0.001f) return;

    for (int32_t segment = 0; segment < maximumSegments; ++segment) {
        // 64 plumes and one head at 64 segments each make 4160, so the plumes cannot use up the
        // head's share.
        if (lastRenderedQuadCount_ >= MaximumQuadCount) break;
        // Stopping at the next path point puts bends on a quad edge instead of inside a quad.
        float next = std::min({a + StepLength, b, stroke_.Distance(stroke_.FirstPointAfter(a))});
        // Forces progress when a path point lies almost at a.
        if (next <= a + 0.0001f) next = std::min(b, a + 0.01f);
        Vector2 left;
        Vector2 right;
        Color color;
        EvaluateStripEdge(next, start, span, width, sideOffset, opacity, phase, headDistance, isHead, left, right,
                          color);
        const float u = Platform::Numbers::Clamp01((next - start) / span) * uvMax;
        AddQuad(mesh, previousLeft, previousRight, left, right, previousU, u, previousColor, color, phase);
        previousLeft = left;
        previousRight = right;
        previousColor = color;
        previousU = u;
        a = next;
        if (next >= b - 0.001f) break;
    }
}

void PathFlamePlumeGraphic::EvaluateStripEdge(float distance, float /*start*/, float /*length*/, float width,
                                              float offset, float opacity, float phase, float headDistance, bool isHead,
                                              Vector2& left, Vector2& right, Color& vertexColor) const {
    Vector2 centre;
    Vector2 strokeOffset;
    stroke_.Evaluate(distance, centre, strokeOffset);
    // The stroke's offset stands for strokeHalfWidth_, so a strip of width 144 takes 72 / 129.6,
    // about 0.56 of it.
    const float s = Platform::Numbers::Clamp01(width * 0.5f / strokeHalfWidth_);
    const float wobble = isHead ? 0.0f : plumeWidth_ * std::sin(2.1f * flowTime_ + phase) * 0.007f;
    const Vector2 shifted = centre + strokeOffset * ((wobble + offset) / strokeHalfWidth_);
    left = shifted + strokeOffset * s;
    right = shifted - strokeOffset * s;
    // Relies on the checks in OnPopulateMesh for a timeline and a length above zero.
    float alpha = timeline_->OpacityAt(distance / pathLength_);
    if (!isHead) {
        // Plumes fade out over the last 23 units before the front at width 144, and over no less
        // than 4; the head rides the front and skips this.
        alpha *= PathInfernoTimeline::SmoothStep((headDistance - distance) / std::max(4.0f, 0.16f * plumeWidth_));
    }
    alpha = Platform::Numbers::Clamp01(alpha * opacity);
    vertexColor = Color(1.0f, 0.985f, 0.94f, alpha);
}

void PathFlamePlumeGraphic::AddQuad(Mesh& mesh, Vector2 previousLeft, Vector2 previousRight, Vector2 left,
                                    Vector2 right, float previousU, float u, Color previousColor, Color nextColor,
                                    float phase) {
    const Platform::Canvas::Color32 from = Platform::Canvas::ToColor32(previousColor);
    const Platform::Canvas::Color32 to = Platform::Canvas::ToColor32(nextColor);
    // Taken before the vertices are added, as the indices count from it. Both triangles wind the
    // same way and share the diagonal v + 1 to v + 2.
    const uint32_t v = mesh.VertexCount();
    mesh.AddVertex({{previousLeft.x, previousLeft.y, 0.0f}, from, {previousU, 1.0f, flowTime_, phase}});
    mesh.AddVertex({{previousRight.x, previousRight.y, 0.0f}, from, {previousU, 0.0f, flowTime_, phase}});
    mesh.AddVertex({{left.x, left.y, 0.0f}, to, {u, 1.0f, flowTime_, phase}});
    mesh.AddVertex({{right.x, right.y, 0.0f}, to, {u, 0.0f, flowTime_, phase}});
    mesh.AddTriangle(v, v + 2, v + 1);
    mesh.AddTriangle(v + 2, v + 3, v + 1);
    lastRenderedQuadCount_ += 1;
}

} // namespace Pelloran::Visuals
