/*
 * Animates a button's visual between its rest scale and a press scale, and can hold clicks back
 * until the visual is at rest. The pointer handlers set only a start, a target and a duration, or
 * jump to the target when the duration is zero. Update then eases toward the target and raises a
 * pending click once nothing is pressed and the scale is exactly 1.
 */
#include "ui/kit/ui_button_feedback.h"

#include <algorithm>

#include "platform/canvas/controls.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;

UiButtonFeedback& UiButtonFeedback::Attach(Node& owner) { return owner.GetOrAddComponent<UiButtonFeedback>(); }

void UiButtonFeedback::Awake() {
    ReceiveUpdates(true, false);
    visual_ = &GetNode();
    restScale_ = GetNode().Transform().LocalScale();
}

Node& UiButtonFeedback::Visual() const {
    Node* v = visual_.Get();
    return v ? *v : GetNode();
}

void UiButtonFeedback::Configure(Node* visualRect) {
    // Runs while visual_ and restScale_ still describe the old visual; after the swap its scale
    // could no longer be restored.
    ApplyScale(1.0f);
    Node* next = visualRect ? visualRect : &GetNode();
    visual_ = next;
    restScale_ = next->Transform().LocalScale();
    ApplyScale(scale_);
}

void UiButtonFeedback::DelayNavigationUntilRelease() {
    if (delaying_) return;
    Button* button = GetNode().GetComponent<Button>();
    if (!button) return;
    delaying_ = true;
    // The existing listeners move to delayedClick_, leaving the button with the one listener added
    // below. Listeners added to the button later are not delayed.
    button->OnClick().Swap(delayedClick_);
    Ref<UiButtonFeedback> self(this);
    button->AddClickListener([self] {
        if (UiButtonFeedback* f = self.Get()) {
            f->clickPending_ = true;
            if (!f->pressed_ && f->scale_ == 1.0f) f->RunDelayedClick();
        }
    });
}

void UiButtonFeedback::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (const Selectable* s = GetNode().GetComponent<Selectable>(); s && !s->IsInteractable()) return;
    pressed_ = true;
    const auto& timing = KitTheme::Animation();
    // Starting from the current scale keeps a press during a release from jumping.
    from_ = scale_;
    to_ = timing.PressScale;
    elapsed_ = 0;
    duration_ = UiMotionPolicy::ReducedEffects() ? 0.0f : timing.PressSeconds;
    if (duration_ <= 0) ApplyScale(to_);
}

void UiButtonFeedback::OnPointerUp(PointerEventData&) { Release(); }
void UiButtonFeedback::OnPointerExit(PointerEventData&) {
    if (pressed_) Release();
}

void UiButtonFeedback::Release() {
    pressed_ = false;
    from_ = scale_;
    to_ = 1.0f;
    elapsed_ = 0;
    duration_ = UiMotionPolicy::ReducedEffects() ? 0.0f : KitTheme::Animation().ReleaseSeconds;
    if (duration_ <= 0) ApplyScale(1.0f);
}

void UiButtonFeedback::Update(float dt) {
    if (scale_ != to_) {
        elapsed_ += dt;
        const float t = duration_ <= 0 ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
        // Eases out: halfway through the time (t = 0.5) the scale has covered 0.75 of the way.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        // The end assigns to_ itself, because the tests against to_ and 1.0f are exact comparisons
        // that a rounded blend could miss.
        ApplyScale(t >= 1.0f ? to_ : from_ + (to_ - from_) * eased);
    }
    if (clickPending_ && !pressed_ && scale_ == 1.0f) RunDelayedClick();
}

void UiButtonFeedback::OnDisable() {
    pressed_ = false;
    to_ = 1.0f;
    ApplyScale(1.0f);
}

void UiButtonFeedback::ApplyScale(float scale) {
    scale_ = scale;
    Visual().Transform().SetLocalScale({restScale_.x * scale, restScale_.y * scale, restScale_.z});
}

void UiButtonFeedback::RunDelayedClick() {
    clickPending_ = false;
    delayedClick_.Raise();
}

} // namespace Pelloran::UI
