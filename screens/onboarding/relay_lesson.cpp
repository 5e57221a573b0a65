#include "screens/onboarding/relay_lesson.h"

namespace Pelloran::Screens::Onboarding {

RelayLesson& RelayLesson::Build(Platform::Ui::Node& root,
                                std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> enemies,
                                std::shared_ptr<const Core::Units::UnitDefinition> first,
                                std::shared_ptr<const Core::Units::UnitDefinition> second, std::function<void()> leave,
                                std::function<bool()> finish) {
    (void)rules;
    (void)enemies;
    (void)first;
    (void)second;
    (void)leave;
    (void)finish;
    return root.AddComponent<RelayLesson>();
}

} // namespace Pelloran::Screens::Onboarding
