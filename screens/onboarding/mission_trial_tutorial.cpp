#include "screens/onboarding/mission_trial_tutorial.h"

namespace Pelloran::Screens::Onboarding {

MissionTrialTutorial& MissionTrialTutorial::Build(Platform::Ui::Node& host,
                                                  std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                                  std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                                  std::function<void()> completed, std::function<void()> leave) {
    (void)rules;
    (void)practiceUnit;
    (void)completed;
    (void)leave;
    return host.AddComponent<MissionTrialTutorial>();
}

} // namespace Pelloran::Screens::Onboarding
