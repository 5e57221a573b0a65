#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Onboarding {

// The relay lesson ("雙星共守"): answer the partner's help request, announce a merge, then merge inside
// the shared window to link the two promotions, on a real local co-op match.
class RelayLesson final : public Platform::Ui::Component {
public:
    static constexpr std::string_view Me = "trainee";
    static constexpr std::string_view Mate = "mentor";

    // `finish` saves the completed lesson and answers whether it was saved.
    static RelayLesson& Build(Platform::Ui::Node& root,
                              std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                              std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> enemies,
                              std::shared_ptr<const Core::Units::UnitDefinition> first,
                              std::shared_ptr<const Core::Units::UnitDefinition> second, std::function<void()> leave,
                              std::function<bool()> finish);

    // -1 before the start and after a missed window; 0 help, 1 call, 2 merge window, 3 done.
    int32_t CurrentStep() const { return step_; }

private:
    int32_t step_ = -1;
};

} // namespace Pelloran::Screens::Onboarding
