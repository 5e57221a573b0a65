#pragma once

#include <cstdint>
#include <string_view>

#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

class PvpBoardView;

// The per-cell pieces of a board that other battle components draw: unit fitting, orb effects and
// attack pips, spawn, petrification and mark rings. Kept in one place so the board view does not
// depend on how each is provided.
struct PvpBoardCellParts {
    // The unit layers of a cell (anchor, root, portrait) at the occupancy.
    struct UnitLayers {
        Platform::Ui::Node* Anchor = nullptr;
        Platform::Ui::Node* Root = nullptr;
        Platform::Ui::Node* Portrait = nullptr;
    };
    static float ResolveOccupancy(float legendaryScale, Core::Units::UnitRarity rarity);
    static UnitLayers CreateUnitLayers(Platform::Ui::Node& cell, float occupancy);
    static void ApplyOccupancy(Platform::Ui::Node& anchor, float occupancy);
    static void CenterBoardPortrait(Platform::Ui::Node& portrait, const Visuals::BallVisualDefinition* visual);
};

} // namespace Pelloran::UI
