/*
 * Turns walking time into a gait frame and redraws the image's quad in that frame's pose. Advance
 * and ResetPose set the clock and frame and mark the graphic dirty; ModifyMesh then reads the
 * frame to bend the mesh. The clock keeps its fraction between calls, so short steps add up until
 * the next frame is reached.
 */
#include "screens/battle/enemies/monster_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/graphic.h"

namespace Pelloran::Screens::Battle {

using Platform::Canvas::Mesh;
using Platform::Canvas::UiVertex;

void MonsterMotion::ResetPose(int32_t runtimeId) {
    // The remainder of a negative id is negative, so it is lifted into 0 to 7: 12 gives 4, -3
    // gives 5.
    int32_t phase = runtimeId % FrameCount;
    if (phase < 0) phase += FrameCount;
    clock_ = static_cast<float>(phase);
    frame_ = phase;
    Rebuild();
}

void MonsterMotion::Advance(float seconds, const Platform::Canvas::SpriteRef& standing,
                            const Platform::Canvas::SpriteRef& stride) {
    const float cycle = static_cast<float>(FrameCount);
    float next = std::fmod(clock_ + FramesPerSecond * seconds, cycle);
    if (next < 0.0f) next += cycle;
    // Rounding can land a hair below zero or on the cycle's end.
    clock_ = std::clamp(next, 0.0f, cycle);
    // A clock of exactly 8.0 floors to 8, one past the gait tables, so it is held at frame 7.
    const int32_t frame = std::min(static_cast<int32_t>(std::floor(clock_)), FrameCount - 1);
    if (frame == frame_) return;
    frame_ = frame;
    if (auto* image = GetNode().GetComponent<Platform::Canvas::Image>())
        image->SetSprite(stride && StrideFrame(frame_) ? stride : standing);
    Rebuild();
}

void MonsterMotion::Rebuild() {
    if (auto* graphic = GetNode().GetComponent<Platform::Canvas::Graphic>()) graphic->SetVerticesDirty();
}

void MonsterMotion::ModifyMesh(Mesh& mesh) {
    if (!IsActiveAndEnabled() || mesh.VertexCount() != 4) return;
    const UiVertex v0 = mesh.vertices[0];
    const UiVertex v2 = mesh.vertices[2];
    mesh.Clear();
    const auto f = static_cast<size_t>(std::clamp(frame_, 0, FrameCount - 1));
    const float dx = v2.position.x - v0.position.x;
    const float dy = v2.position.y - v0.position.y;
    const float last = static_cast<float>(GridSize - 1);
    for (int32_t r = 0; r < GridSize; ++r) {
        const float v = static_cast<float>(r) / last;
        for (int32_t c = 0; c < GridSize; ++c) {
            const float u = static_cast<float>(c) / last;
            // Feet widens the bottom row and fades out towards the top, while Lean grows with
            // height. With Feet at 0.1 the bottom corners land at -0.1 and 1.1.
            const float x = u + (2.0f * u - 1.0f) * (1.0f - v) * (1.0f - v) * Feet[f] + v * Lean[f];
            const float y = v + (0.35f + 0.65f * v) * Lift[f];
            UiVertex vertex = v0;
            vertex.position = {v0.position.x + dx * x, v0.position.y + dy * y, v0.position.z};
            vertex.uv0.x = std::clamp(v0.uv0.x + (v2.uv0.x - v0.uv0.x) * u, 0.0f, 1.0f);
            vertex.uv0.y = std::clamp(v0.uv0.y + (v2.uv0.y - v0.uv0.y) * v, 0.0f, 1.0f);
            mesh.AddVertex(vertex);
            if (r > 0 && c > 0) {
                // n is the cell's upper-right corner, n - 1 is left of it, and n - 5 and n - 6 lie
                // one row of five below.
                const uint32_t n = mesh.VertexCount() - 1;
                mesh.AddTriangle(n - 6, n - 1, n);
                mesh.AddTriangle(n, n - 5, n - 6);
            }
        }
    }
}

} // namespace Pelloran::Screens::Battle
