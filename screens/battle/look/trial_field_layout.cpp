/*
 * Centres the route rect and the two boards on the arena. Configure keeps the three nodes and lays
 * them out at once, and each later rect change runs Apply again. BoardSize takes its numbers from
 * the same MeasureTrial call, so a board can be measured from a viewport alone.
 */
#include "screens/battle/look/trial_field_layout.h"

#include "core/combat/hero_flight_geometry.h"

namespace Pelloran::Screens::Battle {

using Core::Combat::HeroFlightGeometry;
using Platform::Vector2;

void TrialFieldLayout::Configure(Platform::Canvas::Node* route, Platform::Canvas::Node* lower,
                                 Platform::Canvas::Node* upper) {
    route_ = route;
    lower_ = lower;
    upper_ = upper;
    Apply();
}

void TrialFieldLayout::Apply() {
    Platform::Canvas::Node* route = route_.Get();
    Platform::Canvas::Node* lower = lower_.Get();
    Platform::Canvas::Node* upper = upper_.Get();
    if (!route || !lower || !upper) return;
    const Platform::Rect arena = Transform().GetRect();
    // Negated so that a NaN size stops here as well as zero.
    if (!(arena.width > 0.0f) || !(arena.height > 0.0f)) return;
    Vector2 board, routeSize;
    float gap = 0.0f;
    HeroFlightGeometry::MeasureTrial({arena.width, arena.height}, board, routeSize, gap);
    const Vector2 margin{(arena.width - routeSize.x) / 2.0f, (arena.height - routeSize.y) / 2.0f};
    route->Transform().SetOffsets(margin, Vector2{-margin.x, -margin.y});
    // A gap of 40 and boards 300 high give 190 and -190, so 80 lies between the boards, 40 on
    // either side of the middle.
    const float centre = gap + board.y / 2.0f;
    for (Platform::Canvas::Node* b : {upper, lower}) b->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    upper->Transform().SetSizeDelta(board);
    upper->Transform().SetAnchoredPosition({0.0f, centre});
    lower->Transform().SetSizeDelta(board);
    lower->Transform().SetAnchoredPosition({0.0f, -centre});
}

Vector2 TrialFieldLayout::BoardSize(Vector2 viewport) {
    Vector2 board, route;
    float gap = 0.0f;
    HeroFlightGeometry::MeasureTrial(Vector2::Scale(viewport, ArenaShare), board, route, gap);
    return board;
}

} // namespace Pelloran::Screens::Battle
