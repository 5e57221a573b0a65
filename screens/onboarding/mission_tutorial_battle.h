#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/missions/mission_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Missions {
class MissionService;
}
namespace Pelloran::Core::Battle {
class BattleSession;
}

namespace Pelloran::Screens::Onboarding {

// The tutorial lesson menu, and the Versus lesson: a scripted battle on the real battle core in which
// the player summons two copies of the practice hero, merges them, buys one upgrade and then defends
// until enough monsters fall. The first-run voyage is the same lesson with its own texts.
class MissionTutorialBattle final : public Platform::Ui::Component {
public:
    enum class Step : int32_t { SummonFirst = 0, SummonSecond = 1, Merge = 2, Upgrade = 3, Defend = 4, Finished = 5 };

    // The lesson menu; `replay` may be absent (no replay button).
    static void ShowLessons(Platform::Ui::Node& host, const Core::Missions::MissionService* missions,
                            std::function<void(Core::Missions::TutorialLesson)> start, std::function<void()> back,
                            std::function<void()> replay);

    static MissionTutorialBattle& Build(Platform::Ui::Node& host,
                                        std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                        std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                        std::shared_ptr<const Core::Battle::EnemyDefinition> enemy,
                                        Platform::Ui::SpriteRef enemySprite, std::function<void()> completed,
                                        std::function<void()> leave, bool beacon);

    // Shared with the trial lesson. The backdrop and the safe-area rectangle it returns.
    static Platform::Ui::Node& BuildSafeArea(Platform::Ui::Node& host);
    // A centred, wrapping label in the crystal kit's readable ink, shrinking from `size` down to 18.
    static Platform::Ui::Text& Label(std::string name, Platform::Ui::Node& parent, std::string_view text, float size,
                                     float minX, float minY, float maxX, float maxY);
    // The bottom hero deck; answers the practice hero's card. `upgrade` may be absent.
    static Platform::Ui::Node& BuildDeck(Platform::Ui::Node& safe, const Core::Units::UnitDefinition& unit,
                                         const Core::Battle::BattleSession* battle, std::function<void()> upgrade);

    Step CurrentStep() const { return step_; }

private:
    Step step_ = Step::SummonFirst;
};

} // namespace Pelloran::Screens::Onboarding
