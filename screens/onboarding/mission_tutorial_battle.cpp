#include "screens/onboarding/mission_tutorial_battle.h"

#include <utility>

namespace Pelloran::Screens::Onboarding {

void MissionTutorialBattle::ShowLessons(Platform::Ui::Node& host, const Core::Missions::MissionService* missions,
                                        std::function<void(Core::Missions::TutorialLesson)> start,
                                        std::function<void()> back, std::function<void()> replay) {
    (void)missions;
    (void)start;
    (void)back;
    (void)replay;
    BuildSafeArea(host);
}

MissionTutorialBattle& MissionTutorialBattle::Build(Platform::Ui::Node& host,
                                                    std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                                    std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                                    std::shared_ptr<const Core::Battle::EnemyDefinition> enemy,
                                                    Platform::Ui::SpriteRef enemySprite,
                                                    std::function<void()> completed, std::function<void()> leave,
                                                    bool beacon) {
    (void)rules;
    (void)practiceUnit;
    (void)enemy;
    (void)enemySprite;
    (void)completed;
    (void)leave;
    (void)beacon;
    return host.AddComponent<MissionTutorialBattle>();
}

Platform::Ui::Node& MissionTutorialBattle::BuildSafeArea(Platform::Ui::Node& host) {
    Platform::Ui::Node& safe = host.CreateChild("TrainingSafeArea");
    safe.Transform().Stretch();
    return safe;
}

Platform::Ui::Text& MissionTutorialBattle::Label(std::string name, Platform::Ui::Node& parent, std::string_view text,
                                                 float size, float minX, float minY, float maxX, float maxY) {
    Platform::Ui::Node& node = parent.CreateChild(std::move(name));
    node.Transform().SetAnchors({minX, minY}, {maxX, maxY});
    Platform::Ui::Text& label = node.AddComponent<Platform::Ui::Text>();
    label.SetText(std::string(text));
    label.SetFontSize(size);
    return label;
}

Platform::Ui::Node& MissionTutorialBattle::BuildDeck(Platform::Ui::Node& safe, const Core::Units::UnitDefinition& unit,
                                                     const Core::Battle::BattleSession* battle,
                                                     std::function<void()> upgrade) {
    (void)battle;
    (void)upgrade;
    Platform::Ui::Node& deck = safe.CreateChild("TrainingDeck");
    return deck.CreateChild("TrainingDeck_" + unit.Id());
}

} // namespace Pelloran::Screens::Onboarding
