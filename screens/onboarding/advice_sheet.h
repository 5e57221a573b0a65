#pragma once

#include <memory>

#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "screens/battle/results/battle_advice.h"
#include "screens/battle/results/result_advice.h"

namespace Pelloran::UI {

class BattleResultModalView;

// A defeat's advice on the result modal: a tab between the two result buttons, which it narrows, that
// opens a paper sheet with the advice.
class AdviceSheet final : public ResultAdvice {
public:
    static constexpr float PrimaryEnd = 0.345f;
    static constexpr float SecondaryStart = 0.655f;

    // On the modal's overlay; none without advice or without the two buttons.
    static AdviceSheet* Attach(BattleResultModalView& view, std::shared_ptr<const BattleAdvice> advice);

    const BattleAdvice& Advice() const { return *advice_; }
    Platform::Ui::Button* Tab() const { return tab_.Get(); }
    Platform::Ui::Node* Sheet() const { return sheet_.Get(); }
    bool Open() const;
    void Toggle();
    // Closes the sheet once, hides the tab and gives the buttons back their places.
    void Dismiss() override;
    bool Dismissed() const { return dismissed_; }

private:
    std::shared_ptr<const BattleAdvice> advice_;
    Platform::Ui::Ref<Platform::Ui::Button> primary_, secondary_, tab_;
    Platform::Ui::Ref<Platform::Ui::Node> sheet_;
    Platform::Vector2 primaryMax_, secondaryMin_;
    bool dismissed_ = false;
};

} // namespace Pelloran::UI
