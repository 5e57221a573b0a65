#pragma once

#include <cstdint>

namespace Pelloran::Platform {
class Engine;
}
namespace Pelloran::Platform::Render {
class IGraphicsDevice;
class SdfTextLayout;
} // namespace Pelloran::Platform::Render

namespace Pelloran::UI {

// What the kit's static helpers read of the running program. The shell attaches it once the engine,
// the graphics device and the text layout exist, and detaches it before they go. Anything missing is
// none: the motion policy then reads full effects, generated sprites live on a null device, and fonts
// are the body font.
struct UiKitHost {
    Platform::Engine* Engine = nullptr;
    Platform::Render::IGraphicsDevice* Device = nullptr;
    Platform::Render::SdfTextLayout* TextLayout = nullptr;
};

struct UiKit {
    static void Attach(UiKitHost host);
    static void Detach() { Attach({}); }
    static const UiKitHost& Host();
    // Goes up on every attach that brings or takes away a device or a text layout, so caches of device
    // resources know to remake them.
    static uint64_t Generation();
};

} // namespace Pelloran::UI
