#include "screens/heroes/unit_detail_screen_view.h"

#include "platform/canvas/canvas.h"
#include "screens/heroes/unit_detail_tabs_view.h"

namespace Pelloran::Screens::Heroes {

UnitDetailScreenView& UnitDetailScreenView::Build(Platform::Ui::Node* screen, UnitDetailScreenContext context) {
    UnitDetailScreenView& view = screen->AddComponent<UnitDetailScreenView>();
    view.context_ = std::move(context);
    view.BuildLayout();
    return view;
}
void UnitDetailScreenView::OnDetailTabSelected(const std::string&) { RefreshDetailChrome(); }
void UnitDetailScreenView::RefreshDetailChrome() {}
bool UnitDetailScreenView::HasSky() const { return false; }
void UnitDetailScreenView::OnDestroy() {}
void UnitDetailScreenView::BuildLayout() {}
void UnitDetailScreenView::BuildExitButton() {}
void UnitDetailScreenView::BuildCompactHero() {}
void UnitDetailScreenView::BuildShardTrack(Platform::Ui::Node&) {}
std::string_view UnitDetailScreenView::GradeLetter(Core::Units::UnitRarity) { return "D"; }

UnitDetailEntranceTween* UnitDetailEntranceTween::Play(Platform::Ui::Node*) { return nullptr; }
void UnitDetailEntranceTween::Step(float) {}

std::string UnitUpgradeReceipt::Format(std::string_view, int32_t, int32_t,
                                       const std::vector<Core::Units::UnitStatPresentedValue>&) {
    return {};
}

} // namespace Pelloran::Screens::Heroes
