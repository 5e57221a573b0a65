#pragma once

#include <string_view>

#include "screens/battle/arena/pvp_dual_lane_arena_context.h"

namespace Pelloran::Platform::Canvas {
class Node;
}

namespace Pelloran::Screens::Battle {

class PvpDualLaneArenaController;

// The entry of the PvP arena screen.
struct PvpDualLaneArenaView {
    static constexpr std::string_view RootName = "PvpDualLaneArena";
    static constexpr std::string_view RuntimeFallbackBoardArtworkKey = "Battlefields/Board_OceanCrystal5x3";

    // Checks the context and the authority's first frame, builds the arena under the screen and answers
    // its controller. Throws at the first failed check; nothing stays under the screen after a throw.
    static PvpDualLaneArenaController& Build(Platform::Canvas::Node* screen, const PvpDualLaneArenaContext* context);
};

} // namespace Pelloran::Screens::Battle
