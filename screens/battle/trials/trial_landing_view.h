#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_run_rules.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// What the trial landing flow gives the page.
struct TrialLandingContext {
    bool Periodic = false;
    std::string CycleId;
    std::string Schedule;
    int32_t ClearedStages = 0;
    int32_t StageCount = 0;
    int32_t HighestUnlockedStage = 1;
    std::shared_ptr<const Core::Battle::BattleRulesDefinition> BattleRules;
    std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> Enemies;
    // The enemy's picture; may be absent or answer none.
    std::function<Platform::Ui::SpriteRef(const Core::Battle::EnemyDefinition&)> Portrait;
    std::function<Core::Battle::SoloModeRunRules(int32_t stage)> Run;
    // First-clear rewards; none when the catalogue has no entry.
    std::function<std::optional<std::vector<Core::Rewards::RewardDefinition>>(int32_t stage)> Rewards;
    // Optional; without it a stage is cleared when ClearedStages reaches it.
    std::function<bool(int32_t stage)> IsCleared;
    std::function<void()> Back;
    std::function<void(bool periodic)> SelectMode;
    std::function<void(int32_t stage)> Start;
};

// The entry page of the two solo trials: the tower ("星核試煉之塔", chapters of ten floors) and the
// periodic trial ("星潮遠征"). Selection rewrites the rail, details and start button in place.
class TrialLandingView {
public:
    static constexpr std::array<std::string_view, 10> Chapters{"晨星門庭", "琉光迴廊", "霧海觀星臺", "碧晶階梯",
                                                               "浮空庭園", "銀月聖殿", "極光天橋",   "彗星熔爐",
                                                               "星冠王庭", "天頂星核"};
    static constexpr Platform::Color Jade{34 / 255.0f, 103 / 255.0f, 95 / 255.0f, 1};
    static constexpr Platform::Color TitleInk{58 / 255.0f, 43 / 255.0f, 35 / 255.0f, 1};
    static constexpr Platform::Color DetailInk{47 / 255.0f, 82 / 255.0f, 78 / 255.0f, 1};
    static constexpr Platform::Color BronzeInk{117 / 255.0f, 66 / 255.0f, 23 / 255.0f, 1};
    static constexpr std::string_view CrestResource = "UI/BattlePresentation/TowerCrest";

    // Builds the page into parent; the page lives on the parent (it is destroyed with it).
    static void Build(Platform::Ui::Node& parent, const TrialLandingContext& context);
    // "第一波", "第二波", "第三波" for 1 to 3 (translated), else "第 {0} 波".
    static std::string WaveName(int32_t wave);
};

} // namespace Pelloran::UI
