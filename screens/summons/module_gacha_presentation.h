#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/node.h"
#include "ui/kit/module_presentation.h"

namespace Pelloran::Screens::Summons {

// The module draw reveal: the chest, the S-grade acquisition, then one card per module.
class ModuleGachaPresentation final : public Platform::Ui::Component {
public:
    // None, after running `completed`, without a parent or items.
    static ModuleGachaPresentation* Play(Platform::Ui::Node* parent, const std::string& title,
                                         const std::vector<UI::OverclockPresentationItem>& items,
                                         std::function<void()> completed, bool replayAnimation,
                                         std::function<void()> repeatPull, int32_t repeatCount);
    void Finish();
    void FinishChoice(bool again);
    bool IsReady() const { return ready_; }

private:
    std::function<void()> completed_;
    std::function<void()> repeat_;
    bool ready_ = false;
    bool finished_ = false;
    bool skipRequested_ = false;
};

} // namespace Pelloran::Screens::Summons
