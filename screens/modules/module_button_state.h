#pragma once

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"

namespace Pelloran::Screens::Modules {

// The kit's buttons keep one look when they cannot be pressed; the module screens fade those, so
// that an unusable page turn or slot reads as such.
inline void SetUsable(Platform::Canvas::Button& button, bool usable) {
    button.SetInteractable(usable);
    button.GetNode().GetOrAddComponent<Platform::Canvas::CanvasGroup>().SetAlpha(usable ? 1.0f : 0.5f);
}

} // namespace Pelloran::Screens::Modules
