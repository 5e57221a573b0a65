#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/board_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::Screens::Battle {

// The battle controls row (gold, summon, optional monster shop, commander portrait) and the border
// that marks the selected trial board.
class BattlePixelHud {
public:
    static constexpr Platform::Color ActiveBorder{1, 0.81960785f, 0.24705882f, 1};
    static constexpr Platform::Color IdleBorder{0.3254902f, 0.59607846f, 0.6745098f, 1};
    static constexpr Platform::Color SummonUnavailable{0.8392157f, 0.8392157f, 0.8392157f, 1};
    static constexpr int32_t BorderSize = 20;
    static constexpr int32_t BorderWidth = 4;
    static constexpr float BorderSlice = 7;

    using ResolveVisual = std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)>;

    static void BuildActions(Platform::Canvas::Node& parent, float bottom, float top, std::string_view avatarId,
                             const std::vector<const Core::Units::UnitDefinition*>& units,
                             const ResolveVisual& resolveVisual, std::function<void()> summon,
                             std::function<void()> openShop, Platform::Canvas::Text*& amount,
                             Platform::Canvas::Button*& summonButton, Platform::Canvas::Text*& cost);
    static void SetSummonAvailable(Platform::Canvas::Button& button, bool available);
    static void Border(Platform::Canvas::Image& image);
    static Platform::Canvas::SpriteRef SelectionBorder();
    // The border texture's pixels, rows bottom first.
    static std::vector<Platform::Canvas::Color32> PaintSelectionBorder();

    // Cells of the board a unit can stand on that hold none; disabled cells never count as free.
    // `occupied` answers whether the cell of a slot index holds a unit.
    static int32_t FreeCellCount(const Core::Maps::BoardDefinition& board,
                                 const std::function<bool(int32_t slotIndex)>& occupied);
    // The summon rule the callers share: a free cell, and a free summon left or gold for the cost.
    static bool SummonAvailable(int32_t freeCells, int32_t freeSummons, int64_t gold, int64_t cost);
};

} // namespace Pelloran::Screens::Battle
