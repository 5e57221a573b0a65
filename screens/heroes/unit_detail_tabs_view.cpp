#include "screens/heroes/unit_detail_tabs_view.h"

#include "core/units/unit_definition.h"
#include "platform/base/number_format.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Heroes {

std::string UnitDetailTabsView::ProfileDescription(const Core::Units::UnitDefinition* unit, int32_t) {
    if (!unit) return {};
    if (unit->PassiveKind() != Core::Units::UnitPassiveKind::LunarMark)
        return UI::GameLanguage::SkillDescription(unit->Description());
    // The lunar mark's numbers come from the passive itself, so the text follows its tuning.
    const std::string text =
        Platform::NumberFormat::Composite("月加成：抗性降低{0:0.##}%，持續{1:0.##}秒。\n不可疊加，命中刷新。",
                                          {unit->PassiveMagnitude() * 100.0f, unit->PassiveDuration()});
    return UI::GameLanguage::SkillDescription(text);
}

} // namespace Pelloran::Screens::Heroes

namespace Pelloran::Screens::Heroes {

const Platform::Color UnitDetailTabsView::DetailInk{};
const Platform::Color UnitDetailTabsView::DetailMutedInk{};

UnitDetailTabsView& UnitDetailTabsView::Build(Platform::Ui::Node* root, UnitDetailTabsContext context) {
    UnitDetailTabsView& view = root->AddComponent<UnitDetailTabsView>();
    view.context_ = std::move(context);
    return view;
}
bool UnitDetailTabsView::SelectTab(std::string_view tabId) { return SelectTemplateTab(tabId, true); }
bool UnitDetailTabsView::SelectTemplateTab(std::string_view, bool) { return false; }
Platform::Ui::Node* UnitDetailTabsView::Pane(std::string_view) const { return nullptr; }
std::string UnitDetailTabsView::NormalizeTabId(std::string_view tabId) { return std::string(tabId); }
std::unique_ptr<UI::UIThemeDefinition> UnitDetailTabsView::CreateRuntimeTheme(const Core::Units::UnitDefinition*) {
    return std::make_unique<UI::UIThemeDefinition>();
}
UnitDetailTabsView::TemplateTabButton UnitDetailTabsView::Attach(Platform::Ui::Button&, const UI::UIThemeDefinition*) {
    return {};
}
void UnitDetailTabsView::SetSelected(const TemplateTabButton&, bool) {}
void UnitDetailTabsView::BuildCosmetics(Platform::Ui::Node&, const UnitDetailTabsContext&) {}
void UnitDetailTabsView::OnDestroy() {}
void UnitDetailTabsView::BuildLayout() {}

} // namespace Pelloran::Screens::Heroes
