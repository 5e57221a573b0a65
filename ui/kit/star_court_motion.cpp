/*
 * Moves a rectangle in a loop computed from its age; Configure has to run first, to record the
 * home position and switch updates on.
 */
#include "ui/kit/star_court_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

void StarCourtMotion::Configure(float delay, float degrees, float breathe, float rise) {
    delay_ = std::max(0.0f, delay);
    degrees_ = degrees;
    breathe_ = breathe;
    rise_ = rise;
    age_ = 0;
    // Place the rectangle beforehand: a repeat call in mid-loop would take the shifted position as
    // home.
    home_ = Transform().AnchoredPosition();
    ReceiveUpdates(true, false);
    Apply();
}

void StarCourtMotion::Update(float unscaledDeltaTime) {
    // Age stops too, so the motion later resumes from the held pose.
    if (UiMotionPolicy::ReducedEffects()) return;
    age_ += std::max(0.0f, unscaledDeltaTime);
    Apply();
}

void StarCourtMotion::Apply() {
    // Time before the delay counts as 0. At 1.6 s after it t is pi, so lift peaks at 1 while the
    // sway passes 0.
    const float t = std::max(0.0f, age_ - delay_) / LoopSeconds * 2 * Platform::Numbers::Pi;
    const float wave = std::sin(t), lift = 0.5f - 0.5f * std::cos(t);
    auto& rect = Transform();
    rect.SetAnchoredPosition(home_ + Platform::Vector2{0, rise_ * lift});
    rect.SetRotation(degrees_ * wave);
    const float scale = 1 + breathe_ * lift;
    rect.SetLocalScale({scale, scale, 1});
}

} // namespace Pelloran::UI
