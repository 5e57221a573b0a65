/*
 * Turns a path into a strip of triangles that flickers, flows and is revealed from its start.
 * Configure stores the look, filters the path through CopyPath and hands the kept points to
 * stroke_, which supplies the sideways offset at each point. SetReveal and Advance just change
 * numbers and mark the vertices dirty; OnPopulateMesh builds the strip from that state. It reads
 * points_, pathDistances_ and stroke_ by the same index, so all three have to describe the same
 * path.
 */
#include "visuals/effects/ruzezire_path_flame_ribbon_graphic.h"

#include <algorithm>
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

constexpr float KeepSquaredDistance = 0.04f;
// A right-angled corner needs 1 / sin 45 degrees = 1.414 half widths and just fits; sharper turns
// are cut short here instead of growing long spikes.
constexpr float MaxMiter = 1.42f;

// Doubles from 4 until count fits, so 5 points give 8 and a slightly longer path can reuse the
// array.
size_t GrownCapacity(size_t count) {
    size_t capacity = 4;
    while (capacity < count) capacity <<= 1;
    return capacity;
}

} // namespace

void RuzezirePathFlameRibbonGraphic::Configure(std::optional<Platform::Canvas::TextureHandle> texture,
                                               std::span<const Vector2> path, float width, Color layerColor,
                                               float layerPhase, float speed, float widthMotion,
                                               float brightnessMotion) {
    flameTexture_ = std::move(texture);
    if (flameTexture_) {
        if (auto flow = RuzezireMaterials::Flow()) SetMaterial(flow->Handle());
    }
    ribbonWidth_ = std::max(1.0f, width);
    SetColor(layerColor);
    phase_ = layerPhase;
    flowSpeed_ = std::max(0.01f, speed);
    widthSway_ = std::clamp(widthMotion, 0.0f, 0.2f);
    brightnessSway_ = std::clamp(brightnessMotion, 0.0f, 0.2f);
    flowTime_ = 0.0f;
    headProgress_ = 1.0f;
    globalOpacity_ = 1.0f;
    CopyPath(path);
    // CopyPath has to come first: the stroke is configured from the filtered points, not from the
    // raw path.
    stroke_.Configure(points_);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RuzezirePathFlameRibbonGraphic::SetReveal(float head, float opacity, float softness) {
    headProgress_ = Platform::Numbers::Clamp01(head);
    globalOpacity_ = Platform::Numbers::Clamp01(opacity);
    // The floor keeps the division by frontSoftness_ in OnPopulateMesh away from zero.
    frontSoftness_ = std::max(0.001f, softness);
    SetVerticesDirty();
}

void RuzezirePathFlameRibbonGraphic::Advance(float deltaSeconds) {
    // An infinite step would turn every later vertex into not-a-number.
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds) || points_.size() < 2) return;
    flowTime_ += deltaSeconds;
    SetVerticesDirty();
}

void RuzezirePathFlameRibbonGraphic::CopyPath(std::span<const Vector2> path) {
    bool changed = false;
    size_t kept = 0;
    for (const Vector2& point : path) {
        if (kept > 0 && Vector2::SqrDistance(point, points_[kept - 1]) <= KeepSquaredDistance) continue;
        if (kept < points_.size()) {
            if (points_[kept] != point) {
                points_[kept] = point;
                changed = true;
            }
        } else {
            points_.push_back(point);
            changed = true;
        }
        ++kept;
    }
    if (points_.size() > kept) {
        points_.resize(kept);
        changed = true;
    }
    if (!changed) return;

    if (pathDistances_.size() < kept) pathDistances_.assign(GrownCapacity(kept), 0.0f);
    for (size_t i = 0; i < kept; ++i) {
        pathDistances_[i] = i == 0 ? 0.0f : pathDistances_[i - 1] + Vector2::Distance(points_[i - 1], points_[i]);
    }
    // At least 1, because OnPopulateMesh divides by it.
    totalPathLength_ = kept == 0 ? 1.0f : std::max(1.0f, pathDistances_[kept - 1]);
    closedPath_ = kept >= 3 && Vector2::SqrDistance(points_.front(), points_.back()) <= 1.0f;
}

Vector2 RuzezirePathFlameRibbonGraphic::ResolveTangent(int32_t index, bool closed) const {
    const auto n = static_cast<int32_t>(points_.size());
    if (n < 2) return Vector2::Zero();
    const auto at = [&](int32_t i) { return points_[static_cast<size_t>(i)]; };
    if (index == 0 || index == n - 1) {
        // The first and last points of a closed path nearly coincide, so both ends use the
        // neighbours on either side of the seam and get the same tangent.
        if (closed && n >= 3) return (at(1) - at(n - 2)).Normalized();
        return index == 0 ? (at(1) - at(0)).Normalized() : (at(n - 1) - at(n - 2)).Normalized();
    }
    return (at(index + 1) - at(index - 1)).Normalized();
}

Vector2 RuzezirePathFlameRibbonGraphic::ResolveJoinOffset(int32_t index, Vector2 fallbackNormal, float halfWidth,
                                                          bool closed) const {
    const auto n = static_cast<int32_t>(points_.size());
    const bool end = index == 0 || index == n - 1;
    if (n < 3 || (!closed && end)) return fallbackNormal * halfWidth;
    const auto at = [&](int32_t i) { return points_[static_cast<size_t>(i)]; };
    const Vector2 previous = index == 0 ? at(n - 2) : at(index - 1);
    const Vector2 next = index == n - 1 ? at(1) : at(index + 1);
    const Vector2 a = (at(index) - previous).Normalized();
    const Vector2 b = (next - at(index)).Normalized();
    const Vector2 normal = Vector2(-a.y - b.y, a.x + b.x).Normalized();
    // Where the path folds straight back, a and b cancel and leave no direction to push along.
    if (normal.SqrMagnitude() < 0.01f) return fallbackNormal * halfWidth;
    const float sine = std::fabs(b.x * normal.y - b.y * normal.x);
    // Stretching by 1 / sine holds the edge half a width away from both segments, up to the miter
    // limit.
    return normal * std::min(halfWidth / std::max(0.2f, sine), MaxMiter * halfWidth);
}

void RuzezirePathFlameRibbonGraphic::OnPopulateMesh(Mesh& mesh) {
    mesh.Clear();
    const auto n = static_cast<int32_t>(points_.size());
    if (n < 2) return;
    stroke_.ResolveWidths(ribbonWidth_ * 0.5f, flowSpeed_ * flowTime_, phase_, widthSway_);
    const Color color = GetColor();
    const float length = totalPathLength_;
    const float flowOffset = phase_ + 0.36f * flowSpeed_ * flowTime_;
    const float lengthUnits = length / 850.0f;
    for (int32_t i = 0; i < n; ++i) {
        const float d = pathDistances_[static_cast<size_t>(i)];
        const float u = d / length;
        // A full reveal skips the fade, which would otherwise give 0 at u = 1. With head 0.5 and
        // softness 0.1, u = 0.45 gives 0.5 and u = 0.5 gives 0.
        const float g = headProgress_ >= 1.0f ? 1.0f : Platform::Numbers::Clamp01((headProgress_ - u) / frontSoftness_);
        // Swings between 1 - brightnessSway_ and 1, so the flicker can only darken.
        const float b = Platform::Numbers::Clamp01(
            1.0f - 0.5f * brightnessSway_ +
            0.5f * brightnessSway_ * std::sin(0.82f * flowSpeed_ * flowTime_ - 0.018f * d + 1.7f * phase_));
        const Color tinted{color.r, color.g, color.b, color.a * Platform::Numbers::SmoothStep(g) * b * globalOpacity_};
        const Platform::Canvas::Color32 c = Platform::Canvas::ToColor32(tinted);
        const Vector2 point = points_[static_cast<size_t>(i)];
        const Vector2 offset = stroke_.Offset(i);
        const Vector2 left = point + offset;
        const Vector2 right = point - offset;
        mesh.AddVertex({{left.x, left.y, 0.0f}, c, {u, 1.0f, flowOffset, lengthUnits}});
        mesh.AddVertex({{right.x, right.y, 0.0f}, c, {u, 0.0f, flowOffset, lengthUnits}});
    }
    for (uint32_t k = 0; k + 1 < static_cast<uint32_t>(n); ++k) {
        // Point k owns vertices 2k (left) and 2k + 1 (right), and both triangles wind the same
        // way. For k = 0 they are 0, 2, 1 and 2, 3, 1.
        mesh.AddTriangle(2 * k, 2 * k + 2, 2 * k + 1);
        mesh.AddTriangle(2 * k + 2, 2 * k + 3, 2 * k + 1);
    }
}

} // namespace Pelloran::Visuals
