#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/time.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// A live countdown to an event's end on a text: the description, the time left and the reward text,
// redrawn only when the whole number of minutes left changes. At the end the bound button stops
// taking presses.
class EventCountdown final : public Platform::Canvas::Component {
public:
    // (description, reward); asked again after a language change.
    using Describe = std::function<std::pair<std::string, std::string>()>;
    static constexpr std::string_view EndedText = "活動已結束";

    // endAt is ISO 8601; without an offset it counts as UTC, and a text that does not read leaves the
    // countdown without an end (no time line, the button never disabled). Runs one update at once.
    void Bind(Platform::Canvas::Text& target, Describe describe, std::string_view endAt,
              Platform::Canvas::Button* button, Platform::Time::UtcNow clock = {});

    void Update(float unscaledDeltaTime) override;

    // The text for the minutes left: -1 for no end, 0 when ended.
    std::string Render(int64_t minutes) const;
    std::optional<Platform::Time::TimePoint> End() const { return end_; }
    // The minutes last drawn; the smallest int64 before the first draw.
    int64_t ShownMinutes() const { return shown_; }

protected:
    void Awake() override { ReceiveUpdates(true, false); }

private:
    Platform::Time::TimePoint Now() const;

    Platform::Canvas::Ref<Platform::Canvas::Text> label_;
    Platform::Canvas::Ref<Platform::Canvas::Button> action_;
    Describe describe_;
    std::string description_;
    std::string reward_;
    std::optional<Platform::Time::TimePoint> end_;
    int64_t shown_ = std::numeric_limits<int64_t>::min();
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::UI
