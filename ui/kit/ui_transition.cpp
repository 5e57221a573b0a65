/*
 * Fades, slides and scales a node as it enters or leaves, through one component on the root. Enter
 * records the content's rest pose, then Update turns elapsed time into a progress of 0..1 and
 * Apply writes the pose for it. ExitAndDestroy runs the same clock with closing set, and
 * FinishExit destroys the root before running the callback. Nothing here clears closing again, so
 * a closing root ignores a later Enter.
 */
#include "ui/kit/ui_transition.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/ui_kit_theme.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Vector2;

namespace {

float EaseOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

// A small overshoot that settles: modals pop rather than slide.
float EaseOutBack(float t) {
    // With these constants the curve starts at 0, peaks near 1.07 at about t = 0.61 and ends at
    // exactly 1, so a scale built on it passes its rest size by about 7 % of the distance covered.
    constexpr float c1 = 1.4f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

float EaseInQuad(float t) { return t * t; }

} // namespace

UiTransition& UiTransition::Enter(Node& root, Node* content, UiTransitionKind kind) {
    UiTransition& transition = root.GetOrAddComponent<UiTransition>();
    if (!transition.closing) transition.Begin(content, kind);
    return transition;
}

void UiTransition::Begin(Node* content, UiTransitionKind kind) {
    // An enter restarted in mid-motion settles first; otherwise the half-moved position and scale
    // would be recorded as the new rest pose.
    if (entering_) CompleteImmediately();
    kind_ = kind;
    content_ = content ? content : &GetNode();
    restPosition_ = content_->Transform().AnchoredPosition();
    restScale_ = content_->Transform().LocalScale();
    group_ = &GetNode().GetOrAddComponent<CanvasGroup>();
    const auto& timing = KitTheme::Animation();
    switch (kind) {
    case UiTransitionKind::Page: duration_ = timing.PageSeconds; break;
    case UiTransitionKind::Modal: duration_ = timing.ModalSeconds; break;
    case UiTransitionKind::Panel: duration_ = timing.PanelSeconds; break;
    case UiTransitionKind::CenterExpand: duration_ = timing.CenterExpandSeconds; break;
    }
    const bool instant =
        UiMotionPolicy::ReducedEffects() || (kind == UiTransitionKind::Page && InstantLobbyPages) || duration_ <= 0;
    elapsed_ = 0;
    entering_ = !instant;
    // The first pose is written here rather than left to the first Update. An instant enter gets
    // its end pose the same way and needs no further steps.
    Apply(instant ? 1.0f : 0.0f);
}

void UiTransition::Apply(float t) {
    Node* content = content_.Get();
    CanvasGroup* group = group_.Get();
    const auto& timing = KitTheme::Animation();
    float alpha = 1, scale = 1;
    Vector2 offset;
    if (closing) {
        const float e = EaseInQuad(t);
        alpha = 1.0f - e;
        scale = 1.0f + (timing.ExitEndScale - 1.0f) * e;
    } else {
        switch (kind_) {
        case UiTransitionKind::Page:
            alpha = EaseOutCubic(t);
            offset.y = -timing.PageSlide * (1.0f - EaseOutCubic(t));
            break;
        case UiTransitionKind::Panel:
            alpha = std::min(1.0f, t * 2.0f);
            offset.y = -timing.PanelSlide * (1.0f - EaseOutCubic(t));
            break;
        case UiTransitionKind::Modal:
            alpha = EaseOutCubic(std::min(1.0f, t * 1.5f));
            scale = timing.ModalStartScale + (1.0f - timing.ModalStartScale) * EaseOutBack(t);
            break;
        case UiTransitionKind::CenterExpand:
            alpha = EaseOutCubic(std::min(1.0f, t / 0.6f));
            scale = timing.CenterExpandStartScale + (1.0f - timing.CenterExpandStartScale) * EaseOutBack(t);
            break;
        }
    }
    if (group) group->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    if (content) {
        // Each pose is computed from the rest values, not from the previous frame, so rounding
        // doesn't build up. It also overwrites any move made to the content while the motion runs.
        content->Transform().SetAnchoredPosition(restPosition_ + offset);
        content->Transform().SetLocalScale({restScale_.x * scale, restScale_.y * scale, restScale_.z});
    }
}

void UiTransition::CompleteImmediately() {
    if (!entering_) return;
    entering_ = false;
    Apply(1.0f);
}

void UiTransition::Update(float dt) {
    if (!entering_ && !closing) return;
    elapsed_ += dt;
    const float t = duration_ <= 0 ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    Apply(t);
    if (t < 1.0f) return;
    if (closing)
        FinishExit();
    else
        entering_ = false;
}

void UiTransition::ExitAndDestroy(Ref<Node> root, std::function<void()> completed) {
    Node* node = root.Get();
    if (!node || node->IsDestroyed()) {
        if (completed) completed();
        return;
    }
    UiTransition& transition = node->GetOrAddComponent<UiTransition>();
    if (transition.closing) return;
    // This has to come before closing is set: Apply chooses its curve by that flag, and Apply(1)
    // would then write the faded end of the exit instead of the rest pose.
    if (transition.entering_) transition.CompleteImmediately();
    transition.closing = true;
    transition.completed_ = std::move(completed);
    // A root that never played an enter has no rest pose yet, so its current one is taken and the
    // root itself scales.
    if (!transition.content_) {
        transition.content_ = node;
        transition.restPosition_ = node->Transform().AnchoredPosition();
        transition.restScale_ = node->Transform().LocalScale();
    }
    CanvasGroup& group = node->GetOrAddComponent<CanvasGroup>();
    transition.group_ = &group;
    // Nothing under a closing modal takes a second press.
    group.SetInteractable(false);
    transition.duration_ = KitTheme::Animation().ExitSeconds;
    transition.elapsed_ = 0;
    // These cases close within this call, so completed may run before ExitAndDestroy returns.
    if (UiMotionPolicy::ReducedEffects() || transition.duration_ <= 0 || !node->ActiveInHierarchy())
        transition.FinishExit();
    else
        transition.Apply(0.0f);
}

void UiTransition::FinishExit() {
    // The callback is moved to a local because it runs after Destroy and must not depend on this
    // component's members by then.
    std::function<void()> completed = std::move(completed_);
    completed_ = nullptr;
    GetNode().Destroy();
    if (completed) completed();
}

} // namespace Pelloran::UI
