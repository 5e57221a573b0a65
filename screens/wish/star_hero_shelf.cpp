#include "screens/wish/star_hero_shelf.h"

namespace Pelloran::Screens::Wish {

void StarHeroShelf::Fill(Platform::Ui::Node&, const UnitList&, const Core::Units::UnitDefinition*, const UnitVisual&,
                         int32_t, int32_t, const std::function<int32_t(std::string_view)>&,
                         const std::function<void(const Core::Units::UnitDefinition&)>&,
                         const std::function<void(int32_t)>&) {}

} // namespace Pelloran::Screens::Wish
