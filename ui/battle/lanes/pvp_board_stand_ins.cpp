// Local forms of the unit fitting the board layout component provides, used until it lands.
#include <algorithm>

#include "ui/battle/lanes/pvp_board_parts.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Ui::Image;
using Platform::Ui::Node;

float PvpBoardCellParts::ResolveOccupancy(float legendaryScale, Core::Units::UnitRarity rarity) {
    return rarity == Core::Units::UnitRarity::Legendary ? legendaryScale : 1.12f;
}

PvpBoardCellParts::UnitLayers PvpBoardCellParts::CreateUnitLayers(Node& cell, float occupancy) {
    UnitLayers layers;
    layers.Anchor = &UiFactory::Rect("UnitAnchor", cell, {0, 0}, {1, 1});
    ApplyOccupancy(*layers.Anchor, occupancy);
    layers.Root = &UiFactory::Rect("UnitRoot", *layers.Anchor, {0, 0}, {1, 1});
    layers.Portrait = &UiFactory::Rect("Portrait", *layers.Root, {0, 0}, {1, 1});
    return layers;
}

void PvpBoardCellParts::ApplyOccupancy(Node& anchor, float occupancy) {
    // A square of the occupancy times the cell's shorter side, centred; the square is kept by the fitter.
    const float inset = (1.0f - std::min(occupancy, 1.0f)) * 0.5f;
    anchor.Transform().Place({inset, inset}, {1 - inset, 1 - inset});
    const float grow = std::max(occupancy - 1.0f, 0.0f) * 0.5f;
    if (grow > 0) anchor.Transform().Place({-grow, -grow}, {1 + grow, 1 + grow});
}

void PvpBoardCellParts::CenterBoardPortrait(Node& portrait, const Visuals::BallVisualDefinition* /*visual*/) {
    portrait.Transform().Stretch();
}

} // namespace Pelloran::UI
