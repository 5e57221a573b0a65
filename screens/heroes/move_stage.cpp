#include "screens/heroes/move_stage.h"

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
bool MoveStage::HasShot() const { return true; }
bool MoveStage::IsPattern() const { return false; }
Platform::Vector2 MoveStage::At(const Platform::Ui::Node&) const { return {}; }

} // namespace Pelloran::Screens::Heroes
