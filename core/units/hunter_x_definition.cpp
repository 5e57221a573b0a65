#include "core/units/hunter_x_definition.h"

#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"

namespace Pelloran::Core::Units {

using C = ConstellationEffectKind;
using Rules = UnitPermanentProgressionRules;

void HunterXDefinition::Configure(UnitDefinition& unit) {
    unit.Progression().Configure(0.0f, 0.07f, UnitStarProgressionMode::Linear, 0.0f, 0.0f);
    unit.Progression().ConfigureFlatStarGrowth(15.0f, 0.1f, 0.05f);
    unit.ConfigureMechanic(UnitMechanicKind::DarkBlade, "暗刃", std::string(Description), 2.5f, 0.0f, 0.0f, 1.0f, 0,
                           0.0f, 0.0f, 0.0f, 0.1f);
    unit.ConfigureUltimate("", "", "", UltimateEffectKind::MeteorFall, 0.0f, 0.0f, 0.0f, 0.0f);
    std::vector<ConstellationNodeDefinition> nodes;
    nodes.emplace_back("hunter-x-c1", "重殺暗刃", std::string(ActiveDescription), Rules::StarFateShardCost(1),
                       C::HunterExecution, AttackSuppressionSeconds, SwiftBladeHealthRatio);
    for (ConstellationNodeDefinition& node : ConstellationDefinition::StandardNodes(unit.Id(), 2)) {
        nodes.push_back(std::move(node));
    }
    unit.Constellation().Configure(nodes);
}

} // namespace Pelloran::Core::Units
