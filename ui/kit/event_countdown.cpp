/*
 * Keeps a label showing a description, the time left until an end moment and a reward. Bind stores
 * the sources and draws once; Update then compares whole minutes with the last value drawn and
 * sets the text only when that changes. The last drawn value also lets a language change rebuild
 * the same line through Render.
 */
#include "ui/kit/event_countdown.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using Platform::Time::TimePoint;

void EventCountdown::Bind(Platform::Canvas::Text& target, Describe describe, std::string_view endAt,
                          Platform::Canvas::Button* button, Platform::Time::UtcNow clock) {
    label_ = &target;
    action_ = button;
    describe_ = std::move(describe);
    clock_ = std::move(clock);
    if (describe_) std::tie(description_, reward_) = describe_();
    if (auto* local = target.GetNode().GetComponent<VexmoorText>()) {
        // The texts come from data: a language change asks for them again instead of translating the shown line.
        const Platform::Canvas::Ref<EventCountdown> self = this;
        const Platform::Canvas::Ref<Platform::Canvas::Text> shown = &target;
        local->ReformatForLanguage = [self, shown] {
            EventCountdown* countdown = self.Get();
            if (!countdown) return shown.Get() ? shown->GetText() : std::string();
            if (countdown->describe_) std::tie(countdown->description_, countdown->reward_) = countdown->describe_();
            const int64_t drawn = countdown->shown_;
            return countdown->Render(drawn == std::numeric_limits<int64_t>::min() ? -1 : drawn);
        };
    }
    end_ = Platform::Time::ParseRoundTrip(endAt);
    // This marker means nothing drawn yet, so the Update below redraws even when a new binding has
    // the same minutes left.
    shown_ = std::numeric_limits<int64_t>::min();
    Update(0);
}

TimePoint EventCountdown::Now() const { return clock_ ? clock_() : Platform::Time::Now(); }

void EventCountdown::Update(float) {
    Platform::Canvas::Text* label = label_.Get();
    if (!label) return;
    int64_t minutes = -1;
    if (end_) {
        const auto left = *end_ - Now();
        // Any part of a minute still counts as a minute: the ended text only shows once the end has passed.
        const auto whole = std::chrono::ceil<std::chrono::minutes>(left).count();
        // 90 seconds left gives 2 and one second gives 1, while an end 90 seconds past gives -1,
        // raised to 0.
        minutes = std::max<int64_t>(0, whole);
        if (minutes == shown_) return;
        shown_ = minutes;
        if (minutes == 0) {
            if (Platform::Canvas::Button* button = action_.Get()) button->SetInteractable(false);
        }
    } else {
        // Without an end time the text is drawn once, with -1 for the minutes.
        if (shown_ != std::numeric_limits<int64_t>::min()) return;
        shown_ = -1;
    }
    label->SetText(Render(minutes));
}

std::string EventCountdown::Render(int64_t minutes) const {
    const std::string time = GameLanguage::RemainingTime(minutes, EndedText);
    // A reward sets the parts apart with a blank line; empty parts are skipped along with their
    // separator.
    const std::string_view separator = reward_.empty() ? "\n" : "\n\n";
    std::string text;
    for (const std::string* part : {&description_, &time, &reward_}) {
        if (part->empty()) continue;
        if (!text.empty()) text += separator;
        text += *part;
    }
    return text;
}

} // namespace Pelloran::UI
