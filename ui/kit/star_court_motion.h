#pragma once

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The decorative motion of the meta pages' ornaments, around the rectangle's anchored position: after a
// start delay it sways by up to `degrees`, breathes its scale by `breathe` and floats up by `rise`
// canvas units and back, on one slow loop. Reduced effects hold it at its first frame.
class StarCourtMotion final : public Platform::Canvas::Component {
public:
    static constexpr float LoopSeconds = 3.2f;

    void Configure(float delay, float degrees, float breathe, float rise);

    float Age() const { return age_; }
    Platform::Vector2 Home() const { return home_; }

    void Update(float unscaledDeltaTime) override;

private:
    void Apply();

    float delay_ = 0, degrees_ = 0, breathe_ = 0, rise_ = 0;
    float age_ = 0;
    Platform::Vector2 home_{};
};

} // namespace Pelloran::UI
