#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/battle/battle_rules_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Onboarding {

// The Trial lesson: on a two-board battlefield the player learns to switch boards and to summon a hero
// on each. The real battle session with two boards, no monsters.
class MissionTrialTutorial final : public Platform::Ui::Component {
public:
    enum class Step : int32_t { SummonLower = 0, SelectUpper = 1, SummonUpper = 2, ReturnLower = 3, Finished = 4 };

    static MissionTrialTutorial& Build(Platform::Ui::Node& host,
                                       std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                       std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                       std::function<void()> completed, std::function<void()> leave);

    Step CurrentStep() const { return step_; }

private:
    Step step_ = Step::SummonLower;
};

} // namespace Pelloran::Screens::Onboarding
