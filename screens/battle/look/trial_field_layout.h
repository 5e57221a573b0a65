#pragma once

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// Sizes the two trial boards and the route rect on the Challenge arena whenever the arena changes
// size, so that the serpentine route runs around both boards at an equal gap.
class TrialFieldLayout final : public Platform::Canvas::Component {
public:
    // The share of the viewport the Challenge arena takes.
    static constexpr Platform::Vector2 ArenaShare{0.95f, 0.635f};

    void Configure(Platform::Canvas::Node* route, Platform::Canvas::Node* lower, Platform::Canvas::Node* upper);
    void Apply();

    // The trial board size for a viewport.
    static Platform::Vector2 BoardSize(Platform::Vector2 viewport);

protected:
    void OnRectChanged() override { Apply(); }

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> route_;
    Platform::Canvas::Ref<Platform::Canvas::Node> lower_;
    Platform::Canvas::Ref<Platform::Canvas::Node> upper_;
};

} // namespace Pelloran::Screens::Battle
