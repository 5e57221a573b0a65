/*
 * Drives a short timed motion on a canvas node. Play or Roll sets the targets and lifetime, Update
 * adds up unscaled time, and Pose turns that age into alpha plus either scale and rotation or a
 * sideways offset. At the end medal mode removes just this component, while the other mode
 * destroys the whole node it sits on.
 */
#include "ui/kit/arena_billow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

namespace {

using Platform::Numbers::Clamp01;

} // namespace

ArenaBillow* ArenaBillow::Play(Platform::Canvas::Node& item, int order, bool keep) {
    if (UiMotionPolicy::ReducedEffects()) return nullptr;
    auto& billow = item.AddComponent<ArenaBillow>();
    // The mode and delay must be set before Roll, because Roll poses the first frame at once and
    // reads both. Order 3 waits 0.222 s.
    billow.medal_ = keep;
    billow.delay_ = static_cast<float>(std::max(0, order)) * OrderDelay;
    billow.Roll(&item, nullptr, PopSeconds);
    return &billow;
}

void ArenaBillow::Roll(Platform::Canvas::Node* left, Platform::Canvas::Node* right, float duration) {
    near_ = left;
    far_ = right;
    life_ = std::max(duration, 0.01f);
    auto& group = GetNode().GetOrAddComponent<Platform::Canvas::CanvasGroup>();
    // A flourish never takes a touch meant for what is under it.
    group.SetBlocksRaycasts(false);
    group_ = &group;
    ReceiveUpdates(true, false);
    Pose();
}

void ArenaBillow::Update(float unscaledDeltaTime) {
    age_ += std::max(unscaledDeltaTime, 0.0f);
    Pose();
    if (age_ < life_ + delay_) return;
    if (medal_) {
        Destroy();
        return;
    }
    GetNode().Destroy();
}

void ArenaBillow::Pose() {
    const float p = Clamp01((age_ - delay_) / life_);
    const bool still = UiMotionPolicy::ReducedEffects();
    // The medal settles at p = 1/1.8, about 0.56 of its life. The halves arrive by about 0.19,
    // hold, and fade from p = 0.8.
    const float q = still ? 1.0f : Clamp01(p * (medal_ ? 1.8f : 5.2f));
    const float fade = medal_ ? 1.0f : Clamp01((1 - p) * 5);
    const float alpha = std::min(2 * q, fade);
    const float e = 1 - q;
    if (Platform::Canvas::CanvasGroup* group = group_.Get()) group->SetAlpha(alpha);
    if (medal_) {
        if (Platform::Canvas::Node* item = near_.Get()) {
            // Scale starts at 0.3, passes 1 (1.045 at q = 0.5) and lands on 1 as the tilt reaches
            // 0.
            const float g = 1 - 0.7f * e * e + 0.22f * std::sin(std::numbers::pi_v<float> * q);
            item->Transform().SetLocalScale({g, g, 1});
            item->Transform().SetRotation(18 * e * e);
        }
        return;
    }
    if (Platform::Canvas::Node* left = near_.Get()) left->Transform().SetAnchoredPosition({-Reach * e * e, 0});
    if (Platform::Canvas::Node* right = far_.Get()) right->Transform().SetAnchoredPosition({Reach * e * e, 0});
}

} // namespace Pelloran::UI
