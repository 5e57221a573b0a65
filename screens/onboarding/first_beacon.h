#pragma once

#include <cstdint>
#include <functional>

#include "platform/canvas/node.h"

namespace Pelloran::Screens::Onboarding {

// The first-run story ("星港序章"): a three-page picture book that ends in the first voyage and, after
// it, in the seven-day chart. The overlay only reports choices; the shell removes it.
class FirstBeacon final : public Platform::Ui::Component {
public:
    // The overlay layer under the canvas. `landed` opens on the third page.
    static Platform::Ui::Node& Build(Platform::Ui::Node& canvas, bool landed, std::function<void()> close,
                                     std::function<void()> quests, std::function<void()> lesson,
                                     std::function<void()> seven, std::function<void()> guide);

    int32_t Page() const { return shot_; }
    bool Closed() const { return closed_; }

private:
    int32_t shot_ = 0;
    bool closed_ = false;
};

} // namespace Pelloran::Screens::Onboarding
