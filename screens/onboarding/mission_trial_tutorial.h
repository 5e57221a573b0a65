#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/lanes/royal_battlefield_view.h"

namespace Pelloran::Screens::Onboarding {

class PracticeSignal;

// The Trial lesson: on a two-board battlefield the player learns to switch boards and to summon a hero
// on each. The real battle session with two boards, no monsters.
class MissionTrialTutorial final : public Platform::Canvas::Component {
public:
    enum class Step : int32_t { SummonLower = 0, SelectUpper = 1, SummonUpper = 2, ReturnLower = 3, Finished = 4 };

    static MissionTrialTutorial& Build(Platform::Canvas::Node& host,
                                       std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                       std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                       std::function<void()> completed, std::function<void()> leave);

    // The summon on the selected board, or leaving once the lesson is done.
    void Act();
    // Moves input to a board (0 lower, 1 upper).
    void SelectBoard(int32_t board);
    // The back button.
    void Exit();

    Step CurrentStep() const { return step_; }
    int32_t SelectedBoard() const { return selectedBoard_; }
    bool Leaving() const { return leaving_; }
    const Core::Battle::BattleSession* Battle() const { return battle_.get(); }

private:
    bool SummonAllowed() const;
    std::string_view GuideText() const;
    void ShowBall(int32_t slot);
    void Refresh();

    std::unique_ptr<Core::Battle::BattleSession> battle_;
    std::shared_ptr<const Core::Units::UnitDefinition> unit_;
    // The code-drawn look of a hero without an authored one, kept while its balls show.
    std::shared_ptr<const Core::Units::BallVisualDefinition> look_;
    std::vector<Platform::Canvas::Node*> slots_;
    std::optional<Battle::RoyalBattlefieldLayout> layout_;
    Platform::Canvas::Button* action_ = nullptr;
    Platform::Canvas::Text* actionLabel_ = nullptr;
    PracticeSignal* signal_ = nullptr;
    Platform::Canvas::Text* guide_ = nullptr;
    Step step_ = Step::SummonLower;
    int32_t selectedBoard_ = 0;
    bool leaving_ = false;
    std::function<void()> completed_, leave_;
};

} // namespace Pelloran::Screens::Onboarding
