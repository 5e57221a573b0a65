#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/battle/results/battle_advice.h"
#include "screens/battle/results/result_advice.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}
namespace Pelloran::Screens::Battle {
class BattleResultModalView;
}

namespace Pelloran::Screens::Onboarding {

// A defeat's advice on the result card: a "戰術建議" button between the two result buttons, which it
// narrows, opening a full-screen sheet with what happened, what to try next and, where the advice has
// one, a way to practise it.
class AdviceSheet final : public Battle::ResultAdvice {
public:
    using Unit = std::shared_ptr<const Core::Units::UnitDefinition>;

    static constexpr float PrimaryEnd = 0.345f;
    static constexpr float SecondaryStart = 0.655f;
    static constexpr Platform::Color ShadeColor = Platform::Color::FromBytes(4, 20, 29, 215);
    // Three pages in one picture, bottom up: co-op, versus, the other modes.
    static constexpr std::string_view Frontispiece = "LobbyRefresh/CaptainLessons";
    static constexpr int32_t FrontispieceWidth = 640;
    static constexpr int32_t FrontispieceHeight = 780;

    // Adds the sheet to the card and mounts its button; none when the card has no root, card or
    // buttons, or there is no advice. `current` tells whether this result screen is still the live one
    // (a missing one counts as live), `follow` starts a practice elsewhere, `practice` builds the
    // tactics practice into the rectangle it is given. The round counts versus progress from 0.
    static AdviceSheet* Attach(Battle::BattleResultModalView& modal, std::shared_ptr<const Battle::BattleAdvice> plan,
                               int32_t round, Unit lead, std::string visual, std::function<bool()> current,
                               std::function<void()> follow, std::function<void(Platform::Canvas::Node&)> practice);

    // The advice button's action: shows the sheet over the result and locks the card.
    void Open();
    // "返回結算": takes the sheet away and gives the card back its earlier interactable state.
    void Close();
    // The practice button: the tactics practice inside the sheet, or any other practice once.
    void Advance();
    // Removes the advice for good: closes the sheet, hides the button, restores the buttons' layout.
    void Dismiss() override;

    // The practice button's title for a target; empty for none.
    static std::string_view PractiseTitle(Battle::AdviceAction target);
    // The page of the frontispiece a mode shows (0 co-op, 1 versus, 2 the others).
    static int32_t Band(Core::Records::MatchMode mode);

    const Battle::BattleAdvice& Plan() const { return *plan_; }
    Platform::Canvas::Button* Tab() const { return tab_.Get(); }
    Platform::Canvas::Node* Shade() const { return shade_.Get(); }
    Platform::Canvas::Node* Body() const { return body_.Get(); }
    bool IsOpen() const { return shade_.Get() != nullptr; }
    int32_t Progress() const { return progress_; }
    bool Entered() const { return entered_; }
    bool Ended() const { return ended_; }

private:
    friend class Platform::Canvas::Node;
    AdviceSheet() = default;

    bool Live() const { return !current_ || current_(); }
    void Mount(Battle::BattleResultModalView& modal);
    void Fill(Platform::Canvas::Node& body);

    std::shared_ptr<const Battle::BattleAdvice> plan_;
    Unit lead_;
    std::string visual_;
    std::function<bool()> current_;
    std::function<void()> follow_;
    std::function<void(Platform::Canvas::Node&)> practice_;
    Platform::Canvas::Ref<Platform::Canvas::Node> root_, shade_, body_;
    Platform::Canvas::Ref<Platform::Canvas::Button> primary_, secondary_, tab_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> card_;
    Platform::Vector2 left_, right_;
    int32_t progress_ = 1;
    bool previous_ = true;
    bool entered_ = false;
    bool ended_ = false;
};

} // namespace Pelloran::Screens::Onboarding
