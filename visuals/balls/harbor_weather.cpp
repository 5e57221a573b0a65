#include "visuals/balls/harbor_weather.h"

namespace Pelloran::UI {

void HarborWeather::Initialize(int32_t item) { theme_ = item; }
void HarborWeather::Draw(const Platform::Rect&) {}

} // namespace Pelloran::UI
