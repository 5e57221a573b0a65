#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/maps/board_render_metrics.h"
#include "core/records/lane_snapshot.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/results/duel_recap.h"

namespace Pelloran::Screens::Battle {

// The final-board tab of the duel recap: both boards facing each other, each with its heroes' shares of
// the side's damage.
class DuelBoardRecap {
public:
    static constexpr const char* MetricsAsset = "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3";
    static constexpr int Rows = 3;
    static constexpr int Columns = 5;

    static void Build(Platform::Canvas::Node& parent, const Core::Records::LaneSnapshot& mine,
                      const Core::Records::LaneSnapshot& rival, const RecapUnitResolver& unit,
                      const RecapVisualResolver& visual);

    // The 3 x 5 layout of the metrics asset; the run-time defaults when the asset is missing or cannot
    // fit the board, so a broken asset never takes the result screen down.
    static Core::Maps::BoardRenderLayout ResolveLayout(const Core::Maps::BoardRenderMetrics* metrics);
    // The layout row and column a slot is drawn at; false for a slot outside the board.
    static bool Place(int slot, bool opponent, int& row, int& column);
    // "<1%" for a sliver, else the whole percent.
    static std::string Share(float share);

    static Platform::Canvas::Text& Label(Platform::Canvas::Node& parent, std::string name, std::string_view text,
                                         float size, Platform::Canvas::TextAnchor anchor, Platform::Vector2 min,
                                         Platform::Vector2 max);
    static Platform::Canvas::Image& Strip(Platform::Canvas::Node& parent, std::string name, Platform::Color color,
                                          Platform::Vector2 min, Platform::Vector2 max);

private:
    static void BuildSide(Platform::Canvas::Node& area, const Core::Records::LaneSnapshot& lane, bool opponent,
                          const Core::Maps::BoardRenderLayout& layout, const RecapUnitResolver& unit,
                          const RecapVisualResolver& visual);
};

} // namespace Pelloran::Screens::Battle
