#pragma once

#include <string_view>

#include "core/maps/board_render_metrics.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_enums.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// The layers of a hero ball inside a board cell.
struct UnitVisualLayers {
    Platform::Canvas::Node* Anchor = nullptr; // sized to the occupancy inside the cell
    Platform::Canvas::Node* Root = nullptr;   // square, inside the anchor
    Platform::Canvas::Node* Portrait = nullptr;
    Platform::Canvas::Node* Frame = nullptr;
    Platform::Canvas::Node* Aura = nullptr;
    Platform::Canvas::Node* Effect = nullptr;
};

// Builds the layers of a hero ball in a cell and sizes it to a share of the cell.
struct UnitVisualFitter {
    static constexpr float MinimumBoardOccupancy = 0.88f;
    static constexpr float MinimumAppliedOccupancy = 0.75f;
    // Turns the board occupancy of 1.24 into the 1.12 of a hero below Legendary.
    static constexpr float NonLegendaryFactor = 0.9032258f;
    static constexpr std::string_view CrimsonMoonbladeFrame = "Ball_Frame_CrimsonMoonblade";

    static float ResolveOccupancy(float boardOccupancy, Core::Units::UnitRarity rarity);
    static void ApplyOccupancy(Platform::Canvas::Node* anchor, float occupancy);
    static void CenterBoardPortrait(Platform::Canvas::Node* portrait, const Core::Units::BallVisualDefinition& visual);
    // Throws ArgumentNullError ("cell") without a cell.
    static UnitVisualLayers Create(Platform::Canvas::Node* cell, float occupancy,
                                   std::string_view compatibilityRootName = {});
};

} // namespace Pelloran::Screens::Battle
