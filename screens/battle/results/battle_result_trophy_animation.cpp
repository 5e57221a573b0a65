/*
 * Counts a trophy change and the new total into two texts over DurationSeconds while an icon
 * bounces and a glow flares. Play puts the component on the delta text's node, or reuses the one
 * there, and records the resting scale and colour. Step adds frame time and Render draws from the
 * progress alone, so RefreshOutcome can redraw at any point. Finish is where a run ends: it draws
 * progress 1, restores the resting look and disables the component.
 */
#include "screens/battle/results/battle_result_trophy_animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/number_format.h"
#include "platform/base/numbers.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Platform::Numbers::Pi;

namespace {

void Show(Platform::Canvas::Text* text, const std::string& value) {
    if (text && text->GetText() != value) text->SetText(value);
}

} // namespace

BattleResultTrophyAnimation*
BattleResultTrophyAnimation::Play(Platform::Canvas::Text* delta, Platform::Canvas::Text* total,
                                  Platform::Canvas::Node* icon, Platform::Canvas::Image* glow,
                                  std::shared_ptr<const BattleResultTrophySettlement> settlement,
                                  Core::Records::MatchOutcome outcome) {
    if (!delta || !total || !settlement) return nullptr;
    auto* animation = delta->GetNode().GetComponent<BattleResultTrophyAnimation>();
    // Finishing the earlier run first restores its icon and glow, so the resting values read below
    // are not taken in mid-bounce.
    if (animation)
        animation->Finish();
    else
        animation = &delta->GetNode().AddComponent<BattleResultTrophyAnimation>();
    animation->delta_ = delta;
    animation->total_ = total;
    animation->icon_ = icon;
    animation->glow_ = glow;
    animation->iconScale_ = icon ? icon->Transform().LocalScale() : Platform::Canvas::Vector3{1, 1, 1};
    animation->glowColor_ = glow ? glow->GetColor() : Platform::Color{0, 0, 0, 0};
    animation->settlement_ = std::move(settlement);
    animation->victory_ = outcome == Core::Records::MatchOutcome::Victory;
    animation->elapsed_ = 0.0f;
    animation->running_ = true;
    animation->SetEnabled(true);
    // Made literal once here, not on every frame of the count.
    UI::VexmoorText::Literal(*delta);
    UI::VexmoorText::Literal(*total);
    animation->Render(0.0f);
    return animation;
}

// Cubic ease-out: a delta of 30 at progress 0.5 gives 30 * (1 - 0.125) = 26.25, shown as 26, and
// progress 1 gives 30 exactly.
int32_t BattleResultTrophyAnimation::ShownDelta(int32_t delta, float progress) {
    const double p = std::clamp(static_cast<double>(progress), 0.0, 1.0);
    const double eased = 1.0 - std::pow(1.0 - p, 3.0);
    return Platform::Numbers::RoundToInt32HalfToEven(eased * static_cast<double>(delta));
}

float BattleResultTrophyAnimation::Progress() const { return std::clamp(elapsed_ / DurationSeconds, 0.0f, 1.0f); }

void BattleResultTrophyAnimation::RefreshOutcome(Core::Records::MatchOutcome outcome) {
    victory_ = outcome == Core::Records::MatchOutcome::Victory;
    if (glow_.Get()) glowColor_ = GlowColor(victory_);
    Render(Progress());
}

void BattleResultTrophyAnimation::Step(float unscaledDeltaTime) {
    if (!running_) return;
    elapsed_ += std::max(0.0f, unscaledDeltaTime);
    if (elapsed_ >= DurationSeconds) {
        SetEnabled(false); // finishes through OnDisable
        // Covers a disable that did not call OnDisable; running_ is already false when it did.
        if (running_) Finish();
        return;
    }
    Render(Progress());
}

void BattleResultTrophyAnimation::Render(float progress) {
    if (!settlement_) return;
    const int32_t shown = ShownDelta(settlement_->Delta(), progress);
    Show(delta_.Get(), BattleResultTrophySettlement::FormatDelta(shown));
    // Added in 64 bits, so a large Before plus the change cannot overflow.
    const int64_t total = static_cast<int64_t>(settlement_->Before()) + shown;
    Show(total_.Get(), UI::GameLanguage::Number(total, "N0"));
    if (auto* icon = icon_.Get()) {
        // The swing fades to nothing at progress 1: the scale is about 1.079 at 1/6, then 0.9525
        // at 1/2.
        const float bounce = victory_ ? 1.0f + 0.095f * (1.0f - progress) * std::sin(3.0f * Pi * progress) : 1.0f;
        icon->Transform().SetLocalScale({iconScale_.x * bounce, iconScale_.y * bounce, iconScale_.z * bounce});
    }
    if (auto* glow = glow_.Get()) {
        Platform::Color color = glowColor_;
        if (victory_) color.a += 0.18f * std::sin(Pi * progress);
        glow->SetColor(color);
    }
}

void BattleResultTrophyAnimation::Finish() {
    if (!running_) return;
    // Cleared before SetEnabled below, whose OnDisable calls Finish again and must return at once.
    running_ = false;
    // Keeps Progress at 1 after an early stop, so a later RefreshOutcome redraws the settled
    // numbers.
    elapsed_ = std::max(elapsed_, DurationSeconds);
    Render(1.0f);
    if (auto* icon = icon_.Get()) icon->Transform().SetLocalScale(iconScale_);
    if (auto* glow = glow_.Get()) glow->SetColor(glowColor_);
    if (Enabled()) SetEnabled(false);
}

} // namespace Pelloran::Screens::Battle
