// Empty weekly and special cards until their own file lands; that file replaces this one.
#include "screens/festival/harbor_festival_view.h"

namespace Pelloran::Screens::Festival {

void HarborFestivalView::Wish(Platform::Ui::Node&) {}
void HarborFestivalView::Guest(Platform::Ui::Node&) {}
void HarborFestivalView::Bingo(Platform::Ui::Node&) {}
void HarborFestivalView::DrawShelf() {}
void HarborFestivalView::Shelf() {}
const Core::Units::UnitDefinition* HarborFestivalView::Unit(std::string_view) const { return nullptr; }
void HarborFestivalView::Picture(Platform::Ui::Node&, const Core::Units::UnitDefinition*, float, float, float,
                                 float) const {}
void HarborFestivalView::Whale(Platform::Ui::Node&) {}
void HarborFestivalView::Return(Platform::Ui::Node&) {}
void HarborFestivalView::Shop(Platform::Ui::Node&) {}

} // namespace Pelloran::Screens::Festival
