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
    Current() = host;
    GameTypography::Attach(host.TextLayout);
    ++generation;
}

uint64_t UiKit::Generation() { return generation; }

const UiKitHost& UiKit::Host() { return Current(); }

} // namespace Pelloran::UI
