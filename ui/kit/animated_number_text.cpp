/*
 * Rolls a number label from the value it shows to a new target, easing out over RollSeconds.
 * BindLive sets the target and starts the roll, Update advances it, Between computes each step and
 * Show writes it. The shown value is kept apart from the target, which lets a roll be redirected
 * halfway.
 */
#include "ui/kit/animated_number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;

void AnimatedNumberText::Awake() {
    label_ = Ref<Text>(GetNode().GetComponent<Text>());
    ReceiveUpdates(true, false);
}

void AnimatedNumberText::BindLive(Text& target, int64_t value, bool immediate) {
    auto& roller = target.GetNode().GetOrAddComponent<AnimatedNumberText>();
    // The first value has nothing to roll from.
    if (immediate || !roller.bound_ || UiMotionPolicy::ReducedEffects()) {
        roller.bound_ = true;
        roller.rolling_ = false;
        roller.from_ = roller.target_ = value;
        roller.Show(value);
        return;
    }
    // Binding the same target again must not restart the roll, or a caller that binds every frame
    // would hold it at its start.
    if (value == roller.target_) return;
    // Starts from the number on screen, not the old target: a roll from 0 to 100 redirected to 200
    // while showing 40 goes on from 40.
    roller.from_ = roller.shown_;
    roller.target_ = value;
    roller.elapsed_ = 0.0f;
    roller.rolling_ = true;
}

void AnimatedNumberText::Update(float unscaledDeltaTime) {
    if (!rolling_) return;
    // A negative delta counts as zero, so a roll never runs backwards.
    elapsed_ += std::max(unscaledDeltaTime, 0.0f);
    const float t = std::min(elapsed_ / RollSeconds, 1.0f);
    // Effects turned down in the middle of a roll end it at once.
    if (t >= 1.0f || UiMotionPolicy::ReducedEffects()) {
        rolling_ = false;
        Show(target_);
        return;
    }
    // Fast at first and slowing towards the end: half of the time covers 0.75 of the distance.
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    Show(Between(from_, target_, eased));
}

int64_t AnimatedNumberText::Between(int64_t from, int64_t to, double eased) {
    // The distance is taken unsigned: between the two ends of the range it does not fit a signed value.
    const bool up = to >= from;
    const uint64_t span = up ? static_cast<uint64_t>(to) - static_cast<uint64_t>(from)
                             : static_cast<uint64_t>(from) - static_cast<uint64_t>(to);
    const double part = std::clamp(eased, 0.0, 1.0) * static_cast<double>(span);
    // Rounds to the nearest whole step: from 10 to 20 at 0.25, 2.5 becomes 3 and shows 13. A large
    // span can round up as a double, so reaching it answers the exact span instead of casting a
    // value that might not fit.
    const uint64_t step = part >= static_cast<double>(span) ? span : static_cast<uint64_t>(part + 0.5);
    const uint64_t value =
        up ? static_cast<uint64_t>(from) + std::min(step, span) : static_cast<uint64_t>(from) - std::min(step, span);
    return static_cast<int64_t>(value);
}

void AnimatedNumberText::Show(int64_t value) {
    // Recorded even when there is no label, so the next roll still has its starting point.
    shown_ = value;
    Text* text = label_.Get();
    if (text == nullptr) return;
    const std::string digits = std::to_string(value);
    if (text->GetText() != digits) text->SetText(digits);
}

} // namespace Pelloran::UI
