#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/lobby_directory.h"

namespace Pelloran::Screens::Lobby {

// What the live entry strip shows of a lobby directory at a moment: the visible entries, the page of
// up to four, where the buttons stand and when the set can next change.
struct LiveLobbyPlan {
    static constexpr int32_t PerPage = 4;
    static constexpr int64_t Never = std::numeric_limits<int64_t>::max();

    struct Slot {
        float X0, Step, Width;
    };

    // The directory of the current content release, else the built-in one; the same object until
    // another release is installed, so the strip tells a change by identity.
    static std::shared_ptr<const Core::Online::LobbyDirectory> Current();

    static std::vector<const Core::Online::LobbyEntry*> Visible(const Core::Online::LobbyDirectory& directory,
                                                                int64_t now);
    // The earliest start or end of any entry after now; Never when none.
    static int64_t NextBoundary(const Core::Online::LobbyDirectory& directory, int64_t now);
    static int32_t LastPage(int32_t visibleCount);
    // The arrows move around the ring of pages.
    static int32_t Turn(int32_t page, int32_t delta, int32_t last);
    // Wide buttons on a single page, narrower ones between the arrows.
    static Slot Layout(int32_t last);
    static std::string ShortcutName(std::string_view id);
};

} // namespace Pelloran::Screens::Lobby
