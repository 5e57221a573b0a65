#include "ui/kit/ui_kit.h"

#include "ui/language/game_typography.h"

namespace Pelloran::UI {

namespace {
UiKitHost& Current() {
    static UiKitHost host;
    return host;
}
uint64_t generation = 1;
} // namespace

void UiKit::Attach(UiKitHost host) {
    const UiKitHost before = Current();
    Current() = host;
    GameTypography::Attach(host.TextLayout);
    // Between hosts with neither a device nor a text layout every cached sprite lives on its cache's own
    // null device and no font is registered anywhere: nothing needs remaking (a test program's hosts).
    const bool bare = !before.Device && !before.TextLayout && !host.Device && !host.TextLayout;
    if (!bare) ++generation;
}

uint64_t UiKit::Generation() { return generation; }

const UiKitHost& UiKit::Host() { return Current(); }

} // namespace Pelloran::UI
