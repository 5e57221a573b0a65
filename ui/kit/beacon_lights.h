#pragma once

#include <array>
#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// One lamp of the beacon lights: a bloom, a halo ring and a bright core with a glint cross.
class BeaconLamp final : public KitDrawnGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    BeaconLamp() = default;
};

// The lights drawn over the first-run picture book: each scene lights its lamps one after another
// and lets them twinkle. Reduced effects light them at once and keep them still. Never hit by touches.
class BeaconLights final : public Platform::Canvas::Component {
public:
    static constexpr int32_t Scenes = 3;
    static constexpr int32_t MaxLamps = 8;
    static constexpr float FadeSeconds = 0.6f;

    struct Lamp {
        Platform::Vector2 Centre; // in the box's unit square
        float Radius = 0;         // a fraction of the box's smaller side
        Platform::Color Color;
        float Delay = 0; // seconds after the scene starts
    };
    // The lamps of a scene; an unused slot has radius 0.
    static const std::array<std::array<Lamp, MaxLamps>, Scenes>& Table();

    // Switches to scene 0..2 (clamped) and starts its lighting again.
    void Change(int32_t scene);

    int32_t Scene() const { return scene_; }
    float Elapsed() const { return elapsed_; }
    Platform::Canvas::Node* LampNode(int32_t i) const { return lamps_[static_cast<size_t>(i)].Get(); }
    // How many lamps show any light now.
    int32_t Lit() const;

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    BeaconLights() = default;

    void Pose();

    std::array<Platform::Canvas::Ref<Platform::Canvas::Node>, MaxLamps> lamps_{};
    std::array<Platform::Canvas::Ref<BeaconLamp>, MaxLamps> graphics_{};
    int32_t scene_ = 0;
    float elapsed_ = 0.0f;
};

} // namespace Pelloran::UI
