#include "screens/heroes/unit_constellation_art_view.h"

namespace Pelloran::Screens::Heroes {

void UnitConstellationArtView::PlaceEmblem(Platform::Ui::Node&, std::string_view, int32_t, Platform::Color) {}
void UnitConstellationArtView::DrawMoonSeal(Platform::Ui::Image&, int32_t) {}
void UnitConstellationArtView::Paper(Platform::Ui::Node&, std::string) {}

} // namespace Pelloran::Screens::Heroes
