#include "visuals/balls/sky_fanfare.h"

namespace Pelloran::UI {

SkyFanfare* SkyFanfare::Play(Platform::Ui::Node&, int32_t, bool) { return nullptr; }
void SkyFanfare::Draw(const Platform::Rect&) {}

} // namespace Pelloran::UI
