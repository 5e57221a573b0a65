#include "ui/kit/ui_motion_policy.h"

#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {

bool UiMotionPolicy::ReducedEffects() {
    const Platform::Engine* engine = UiKit::Host().Engine;
    return engine && engine->QualityLevel() <= 0;
}

} // namespace Pelloran::UI
