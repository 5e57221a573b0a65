#pragma once

#include <array>
#include <cstdint>

#include "platform/canvas/graphic.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// A faceted stone shell over a board hero a boss turned to stone; it forms over 0.34 s and then holds.
class PetrificationVfx final : public Platform::Canvas::Graphic {
public:
    static constexpr int32_t Faces = 11;
    static constexpr float FormTime = 0.34f;
    static constexpr const char* ObjectName = "PetrificationVfx";
    static const std::array<Platform::Canvas::Color32, 4> Slate;

    // Shows the shell of `target` over the unit root, or hides it for target <= 0 or no root; `effect`
    // holds the caller's current shell and is updated in place.
    static void Bind(Platform::Canvas::Ref<PetrificationVfx>& effect, Platform::Canvas::Node* unitRoot, int32_t target);

    float Age() const { return age; }
    int32_t TargetId() const { return targetId; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;

private:
    friend class Platform::Canvas::Node;
    PetrificationVfx() = default;

    float age = 0.0f;
    int32_t targetId = 0;
};

} // namespace Pelloran::Screens::Battle
