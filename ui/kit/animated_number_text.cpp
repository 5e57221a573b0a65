#include "ui/kit/animated_number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using namespace Platform::Ui;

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
    if (value == roller.target_) return;
    roller.from_ = roller.shown_;
    roller.target_ = value;
    roller.elapsed_ = 0.0f;
    roller.rolling_ = true;
}

void AnimatedNumberText::Update(float unscaledDeltaTime) {
    if (!rolling_) return;
    elapsed_ += std::max(unscaledDeltaTime, 0.0f);
    const float t = std::min(elapsed_ / RollSeconds, 1.0f);
    if (t >= 1.0f) rolling_ = false;
    const double eased = 1.0 - (1.0 - t) * (1.0 - t);
    Show(from_ + static_cast<int64_t>(std::llround(static_cast<double>(target_ - from_) * eased)));
}

void AnimatedNumberText::Show(int64_t value) {
    shown_ = value;
    Text* text = label_.Get();
    if (text == nullptr) return;
    const std::string digits = std::to_string(value);
    if (text->GetText() != digits) text->SetText(digits);
}

} // namespace Pelloran::UI
