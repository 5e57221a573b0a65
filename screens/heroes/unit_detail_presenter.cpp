#include "screens/heroes/unit_detail_presenter.h"

namespace Pelloran::Screens::Heroes {

UnitDetailPresenter::UnitDetailPresenter(const Core::Profile::PlayerService* players,
                                         const Core::Profile::UnitProgressionService* progression,
                                         std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules)
    : players_(players), progression_(progression), rules_(std::move(rules)) {}

UnitDetailViewModel UnitDetailPresenter::Build(std::shared_ptr<const Core::Units::UnitDefinition> definition) const {
    UnitDetailViewModel model;
    model.Definition = std::move(definition);
    return model;
}
std::string UnitDetailPresenter::PassiveName(Core::Units::UnitPassiveKind) { return {}; }
std::string UnitDetailPresenter::PassiveDescription(const Core::Units::UnitDefinition&) { return {}; }

} // namespace Pelloran::Screens::Heroes
