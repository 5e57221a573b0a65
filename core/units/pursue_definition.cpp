#include "core/units/pursue_definition.h"

#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"

namespace Pelloran::Core::Units {

using C = ConstellationEffectKind;
using Rules = UnitPermanentProgressionRules;

void PursueDefinition::Configure(UnitDefinition& unit) {
    unit.Progression().Configure(0.0f, 0.07f, UnitStarProgressionMode::Linear, 0.0f, 0.0f);
    unit.Progression().ConfigureFlatStarGrowth(20.0f, 0.1f, 0.1f);
    unit.ConfigureMechanic(UnitMechanicKind::Pursuit, "追擊",
                           "追擊初始為0層；己方場上追擊英雄每次星級變化，己方所有追擊英雄共享層數增加1。每層增加20點攻"
                           "擊力，持續至本場戰鬥結束。",
                           20.0f, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f, 0.0f, 0.1f);
    unit.ConfigureUltimate("", "", "", UltimateEffectKind::MeteorFall, 0.0f, 0.0f, 0.0f, 0.0f);
    unit.Constellation().Configure(std::vector<ConstellationNodeDefinition>{
        {"pursue-c1", "雙重追擊", "星級變化觸發特性時，有50%機率改為增加2層追擊。", Rules::StarFateShardCost(1),
         C::PursuitDoubleStack, 0.5f, 0.0f},
        {"pursue-c2", "蓄勢追獵", "初始追擊增加15層；兩顆4星以上追擊互相合成時，額外增加10層。",
         Rules::StarFateShardCost(2), C::PursuitInitialAndMerge, 15.0f, 10.0f},
        {"pursue-c3", "銳意", "追擊的攻擊力提高10%。", Rules::StarFateShardCost(3), C::AttackMultiplier, 0.1f, 0.0f},
        {"pursue-c4", "永獵", "己方場上有追擊時，每15秒共享追擊增加1層，多位英雄不重複計時。",
         Rules::StarFateShardCost(4), C::PursuitPassive, 15.0f, 0.0f},
        {"pursue-c5", "疾追", "攻擊間隔減少0.5秒，最低0.1秒。", Rules::StarFateShardCost(5), C::AttackIntervalReduction,
         0.5f, 0.0f},
    });
}

} // namespace Pelloran::Core::Units
