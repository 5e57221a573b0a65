// Local forms of the battlefield pieces other battle components provide, used until those land.
#include <algorithm>
#include <string>

#include "core/combat/hero_flight_geometry.h"
#include "platform/canvas/layout.h"
#include "ui/battle/lanes/battlefield_parts.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Ui::Node;

void BattlefieldParts::TrialFieldLayout(Node& arena, Node& route, Node& lower, Node& upper) {
    const Platform::Rect rect = arena.Transform().GetRect();
    // An arena without a measured size leaves the layout as it was, instead of giving the boards
    // sizes derived from zero.
    if (rect.width <= 0 || rect.height <= 0) return;
    Vector2 board, size;
    float gap = 0;
    Core::Battle::Maps::HeroFlightGeometry::MeasureTrial({rect.width, rect.height}, board, size, gap);
    // Equal insets on opposite sides centre the route: a 1000 by 800 arena with a size of 800 by
    // 600 gives offsets of 100 and -100 on both axes.
    route.Transform().SetOffsets({(rect.width - size.x) / 2, (rect.height - size.y) / 2},
                                 {-(rect.width - size.x) / 2, -(rect.height - size.y) / 2});
    lower.Transform().SetSizeDelta(board);
    upper.Transform().SetSizeDelta(board);
    // The boards mirror each other about the middle. With a gap of 20 and a board height of 200
    // the centres lie at 120 and -120, so the gap applies on each side of the middle, 40 in total.
    upper.Transform().SetAnchoredPosition({0, gap + board.y / 2});
    lower.Transform().SetAnchoredPosition({0, -(gap + board.y / 2)});
}

void BattlefieldParts::CoopBoardLayout(Node& arena, Node& /*screen*/, Node& local, Node& partner) {
    const Platform::Rect rect = arena.Transform().GetRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    // The tighter limit wins, either 62% of the width or a height of 36% turned into width at 5:3.
    // A 1000 by 1000 arena gives min(620, 600) = 600, hence boards of 600 by 360.
    const float width = std::min(rect.width * 0.62f, rect.height * 0.36f * 5.0f / 3.0f);
    local.Transform().SetSizeDelta({width, width * 0.6f});
    partner.Transform().SetSizeDelta({width, width * 0.6f});
}

void BattlefieldParts::GridMetrics(Node& grid,
                                   const std::shared_ptr<Core::Battle::Maps::BoardRenderMetrics>& /*metrics*/,
                                   int32_t /*rows*/, int32_t columns, float /*additionalInset*/, float /*spacingScale*/,
                                   bool /*artworkFillsGrid*/) {
    auto& layout = grid.GetOrAddComponent<Platform::Ui::GridLayoutGroup>();
    layout.SetCellSize({74, 70});
    layout.SetSpacing({4, 4});
    layout.SetPadding({12, 12, 12, 12});
    layout.SetChildAlignment(Platform::Ui::TextAnchor::MiddleCenter);
    // A column count of zero or less becomes one, so the grid always has a column to fill.
    layout.SetConstraint(Platform::Ui::GridLayoutGroup::Constraint::FixedColumnCount, std::max(1, columns));
}

} // namespace Pelloran::UI
