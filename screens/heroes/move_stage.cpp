#include "screens/heroes/move_stage.h"

#include "core/units/unit_definition.h"

namespace Pelloran::Screens::Heroes {

MoveStage& MoveStage::Create(Platform::Ui::Node& area, const UnitDetailTabsContext& data) {
    MoveStage& stage = area.AddComponent<MoveStage>();
    stage.data_ = data;
    return stage;
}

void MoveStage::Retire(Platform::Ui::Node*) {}
void MoveStage::Prepare(MoveSample next, int32_t stars, int32_t tier, int32_t style) {
    mode_ = next;
    rank_ = stars;
    node_ = tier;
    pattern_ = style;
}
bool MoveStage::HasShot() const {
    const Core::Units::UnitDefinition* hero = data_.Definition.get();
    return hero && hero->AttackRate() > 0 && hero->CombatStyle() != Core::Units::UnitCombatStyle::Support &&
           hero->Id() != "syl";
}
bool MoveStage::IsPattern() const { return false; }
Platform::Vector2 MoveStage::At(const Platform::Ui::Node&) const { return {}; }

} // namespace Pelloran::Screens::Heroes
