#include "screens/pass/battle_pass_screen_view.h"

namespace Pelloran::Screens::Pass {

BattlePassScreenView::ScreenRefresher BattlePassScreenView::Build(Platform::Ui::Node&, const BattlePassScreenContext&) {
    return nullptr;
}

BattlePassScreenView::PriceRefresher BattlePassScreenView::PremiumPreview(Platform::Ui::Node&,
                                                                         const BattlePassScreenContext&) {
    return nullptr;
}

void PassRowsFit::Refresh() {}
void PassRowsFit::LateUpdate(float) { Refresh(); }
void PassSeasonCountdown::Initialize(std::string_view, Platform::Time::UtcNow clock) { clock_ = std::move(clock); }
void PassSeasonCountdown::Refresh() {}
void PassSeasonCountdown::Update(float) {}

} // namespace Pelloran::Screens::Pass
