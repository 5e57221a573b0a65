#include "visuals/effects/moonfan_emblems.h"

namespace Pelloran::UI {

Platform::Ui::SpriteRef MoonfanEmblems::Icon(int32_t) { return nullptr; }
void MoonfanEmblems::MoonArt(Platform::Ui::Image&, int32_t) {}
void MoonfanEmblems::DrawMoonSeal(Platform::Ui::Image&, int32_t) {}
bool MoonfanEmblems::Loaded() { return false; }

} // namespace Pelloran::UI
