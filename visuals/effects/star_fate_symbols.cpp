#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::UI {

int32_t StarFateSymbols::Cell(std::string_view, int32_t) { return 0; }
Platform::Rect StarFateSymbols::CellUv(int32_t) { return {}; }
Platform::Ui::RawImage& StarFateSymbols::Create(Platform::Ui::Node& holder) {
    return holder.CreateChild("Symbol").AddComponent<Platform::Ui::RawImage>();
}
void StarFateSymbols::Set(Platform::Ui::RawImage&, int32_t, Platform::Color) {}

} // namespace Pelloran::UI
