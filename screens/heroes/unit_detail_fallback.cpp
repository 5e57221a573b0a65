// The hero detail screen without tabs: one scrolling column of sections.
#include "screens/heroes/unit_detail_screen_view.h"

namespace Pelloran::Screens::Heroes {

void UnitDetailScreenView::BuildFallback() {}
void UnitDetailScreenView::BuildHero(Platform::Ui::Node&) {}
void UnitDetailScreenView::BuildStats(Platform::Ui::Node&) {}
void UnitDetailScreenView::BuildAbility(Platform::Ui::Node&) {}
void UnitDetailScreenView::BuildConstellations(Platform::Ui::Node&) {}
void UnitDetailScreenView::BuildConstellationNode(Platform::Ui::Node&, const ConstellationNodeViewModel&, int32_t,
                                                  int32_t) {}
void UnitDetailScreenView::BuildProgression(Platform::Ui::Node&) {}
void UnitDetailScreenView::BuildUltimate(Platform::Ui::Node&) {}
std::string UnitDetailScreenView::HeroDescription(const Core::Units::UnitDefinition*) { return {}; }
std::string UnitDetailScreenView::CombatStyleLabel(Core::Units::UnitCombatStyle) { return {}; }
Platform::Ui::Text& UnitDetailScreenView::HeroLabel(std::string name, Platform::Ui::Node& parent, std::string_view,
                                                    float, Platform::Color, Platform::Vector2, Platform::Vector2,
                                                    Platform::Ui::TextAnchor, bool) {
    return parent.CreateChild(std::move(name)).AddComponent<Platform::Ui::Text>();
}

} // namespace Pelloran::Screens::Heroes
