#pragma once

#include "platform/canvas/node.h"
#include "platform/engine/routine.h"

namespace Pelloran::Screens::Battle {

// Draws each material of the fire-blaze effect once while the game loads, so that the first blaze
// of a battle does not stall on shader preparation. Lives four frames at most.
struct BattleShaderPreparation {
    static constexpr const char* RootName = "BattleShaderPreparation";

    // A routine for the caller to step once per frame on its canvas; stopping it early cleans up too.
    static Platform::Routine DuringLoading(Platform::Canvas::Node* canvas);
};

} // namespace Pelloran::Screens::Battle
