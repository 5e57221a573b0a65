#pragma once

#include "platform/canvas/canvas.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The arena art's small motions: a badge popping in with a little roll (medal mode, the badge stays),
// or two halves sliding in from either side that then fade (roll mode, its object goes at the end).
class ArenaBillow final : public Platform::Canvas::Component {
public:
    static constexpr float PopSeconds = 0.58f;
    static constexpr float OrderDelay = 0.074f;
    static constexpr float Reach = 320.0f;

    // Pops the item in after order x 0.074 s; nothing under reduced effects.
    static ArenaBillow* Play(Platform::Canvas::Node& item, int order, bool keep);
    // Slides the two halves in over the duration, on this component's object.
    void Roll(Platform::Canvas::Node* left, Platform::Canvas::Node* right, float duration);

    void Update(float unscaledDeltaTime) override;
    float Age() const { return age_; }
    bool Medal() const { return medal_; }

private:
    friend class Platform::Canvas::Node;
    ArenaBillow() = default;

    void Pose();

    Platform::Canvas::Ref<Platform::Canvas::Node> near_, far_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    bool medal_ = false;
    float delay_ = 0;
    float age_ = 0;
    float life_ = PopSeconds;
};

} // namespace Pelloran::UI
