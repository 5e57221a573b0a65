#pragma once

#include <array>
#include <cstdint>

#include "platform/canvas/handles.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// Makes a flat monster picture walk: the body image's quad becomes a 5 x 5 grid bent by an
// eight-frame gait (feet spread, body lift, lean), and the picture swaps to its stride pose mid-step.
class MonsterMotion final : public Platform::Canvas::Component, public Platform::Canvas::IMeshModifier {
public:
    static constexpr int32_t FrameCount = 8;
    static constexpr int32_t GridSize = 5;
    static constexpr float FramesPerSecond = 20.0f;
    // Fractions of the picture's width or height, by gait frame.
    static constexpr std::array<float, FrameCount> Feet{-0.1f, -0.055f, -0.02f, 0.055f, 0.1f, 0.065f, 0.015f, -0.045f};
    static constexpr std::array<float, FrameCount> Lift{0.02f, 0.0f, -0.025f, 0.015f, 0.08f, 0.055f, 0.005f, 0.015f};
    static constexpr std::array<float, FrameCount> Lean{0.04f, 0.025f, 0.0f, -0.02f, -0.045f, -0.025f, 0.005f, 0.025f};

    float Clock() const { return clock_; }
    int32_t Frame() const { return frame_; }

    // Restarts the gait at a phase taken from the monster's runtime id, so neighbours step out of phase.
    void ResetPose(int32_t runtimeId);
    // Steps the gait while the monster walks; the stride sprite shows in frames 3 to 5 when there is one.
    void Advance(float seconds, const Platform::Canvas::SpriteRef& standing, const Platform::Canvas::SpriteRef& stride);
    void ModifyMesh(Platform::Canvas::Mesh& mesh) override;

    // Whether the body shows the stride pose in a gait frame.
    static bool StrideFrame(int32_t frame) { return frame >= 3 && frame <= 5; }

protected:
    void OnEnable() override { Rebuild(); }
    void OnDisable() override { Rebuild(); }

private:
    friend class Platform::Canvas::Node;
    MonsterMotion() = default;
    void Rebuild();

    float clock_ = 0.0f;
    int32_t frame_ = 0;
};

} // namespace Pelloran::Screens::Battle
