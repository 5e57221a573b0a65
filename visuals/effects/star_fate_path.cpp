#include "visuals/effects/star_fate_path.h"

namespace Pelloran::UI {

float StarFatePath::Ease(float v) { return v; }
void StarFatePath::Set(Platform::Color color, int32_t level) {
    enamel_ = color;
    activeCount_ = level;
}
void StarFatePath::Step(float seconds) { time_ = seconds; }
void StarFatePath::Draw(const Platform::Rect&) {}

} // namespace Pelloran::UI
