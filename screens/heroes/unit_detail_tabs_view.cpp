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
