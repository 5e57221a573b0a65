/*
 * Lays out one lane's screen and expresses the distance from a board slot to a path point as a
 * ratio of a fixed reference distance. The constructor picks a layout, sets the path's size and
 * centre, places the slots and stores the inverse reference distance; DistanceRatio then just
 * reads those fields. Both go through Project, so size and centre must be set before the first
 * projection. The path evaluator is borrowed by pointer, and null stands for straight lines
 * between the legacy waypoints.
 */
#include "core/combat/hero_flight_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/battle/battle_session.h"
#include "core/maps/battle_lane_routes.h"

namespace Pelloran::Core::Combat {

using Platform::Vector2;

namespace {

// 5/3 as the layout has always written it.
constexpr float FiveThirds = 1.6666666f;

// Built on first use and shared; being static, it keeps the pointer in path_ valid however long a
// geometry lives.
const Maps::BattlePathEvaluator& TrialPath() {
    static const Maps::BattlePathEvaluator path(Maps::BattleLaneRoutes::PathFor(Records::MatchMode::Challenge));
    return path;
}

const Maps::BattlePathEvaluator& CoopPath() {
    static const Maps::BattlePathEvaluator path(Maps::BattleLaneRoutes::PathFor(Records::MatchMode::Coop));
    return path;
}

} // namespace

HeroFlightGeometry::HeroFlightGeometry(const Battle::BattleSession& battle, Records::MatchMode mode, bool coop,
                                       const Maps::BattlePathEvaluator* pvp) {
    Vector2 boardSize;
    Vector2 firstCentre;
    Vector2 reference;
    const int32_t columns = battle.BoardColumns();
    const int32_t rows = battle.BoardRows();
    // A given pvp path wins over coop, and coop wins over mode. The pvp evaluator belongs to the
    // caller and must outlive this object.
    if (pvp != nullptr) {
        path_ = pvp;
        pathSize_ = {1041.12f, 792.0f};
        pathCenter_ = {0.0f, 0.0f};
        boardSize = {691.5996f, 414.95975f};
        firstCentre = {0.0f, -61.660004f};
        reference = Project(pvp->Waypoints()[1]);
    } else if (coop) {
        path_ = &CoopPath();
        pathSize_ = {1056.24f, 1161.6001f};
        pathCenter_ = {0.0f, 0.0f};
        boardSize = {724.0641f, 434.43848f};
        // Comes to (0.46 - 0.5) * 1056.24 = -42.25 and (0.245 - 0.5) * 1161.6 = -296.21, so the
        // first board sits left of and below the centre.
        firstCentre = Project({0.46f, 0.245f});
        reference = Project(Maps::BattleLaneRoutes::CoopPath().back());
    } else if (mode != Records::MatchMode::Challenge) {
        path_ = nullptr;
        pathSize_ = {972.0f, 259.2f};
        pathCenter_ = {0.0f, 1348.7999f};
        boardSize = {178.0f * static_cast<float>(columns), 178.0f * static_cast<float>(rows)};
        firstCentre = {0.0f, 921.6f};
        reference = Project(Maps::BattleLaneRoutes::LegacyWaypoints()[2]);
    } else {
        path_ = &TrialPath();
        Vector2 route;
        float gap = 0.0f;
        MeasureTrial({1026.0f, 1219.2f}, boardSize, route, gap);
        pathSize_ = route;
        pathCenter_ = {0.0f, 0.0f};
        firstCentre = {0.0f, -(gap + boardSize.y * 0.5f)};
        reference = Project(Maps::BattleLaneRoutes::ChallengePath()[4]);
    }

    const int32_t total = static_cast<int32_t>(battle.Board().size());
    const int32_t perBoard = std::max(1, battle.SlotsPerBoard());
    const int32_t safeColumns = std::max(1, columns);
    const int32_t safeRows = std::max(1, rows);
    slots_.reserve(static_cast<size_t>(total));
    for (int32_t j = 0; j < total; ++j) {
        const int32_t i = j % perBoard;
        const int32_t column = i % safeColumns;
        const int32_t row = i / safeColumns;
        // Slots from perBoard on go to the opposite board. Just the centre is negated, so their
        // rows still run from top to bottom.
        const Vector2 centre = j < perBoard ? firstCentre : -firstCentre;
        // Slots fill left to right and then downward, as y points up and row 0 gets the largest y.
        // With 5 columns and 3 rows, slot 7 is column 2, row 1, and both offsets come to 0: the
        // board's centre.
        const float x =
            centre.x + ((static_cast<float>(column) + 0.5f) / static_cast<float>(safeColumns) - 0.5f) * boardSize.x;
        const float y =
            centre.y + (0.5f - (static_cast<float>(row) + 0.5f) / static_cast<float>(safeRows)) * boardSize.y;
        slots_.push_back({x, y});
    }
    // Measured from the last slot of the first board, even when a second board follows. A shot
    // exactly this long has the ratio 1.
    const Vector2 last = slots_.empty() ? Vector2{} : slots_[static_cast<size_t>(std::min(perBoard, total) - 1)];
    inverseDiagonal_ = 1.0f / Vector2::Distance(last, reference);
}

Vector2 HeroFlightGeometry::Project(Vector2 point) const {
    return pathCenter_ + Vector2::Scale(point - Vector2{0.5f, 0.5f}, pathSize_);
}

float HeroFlightGeometry::DistanceRatio(int32_t slot, float progress) const {
    Vector2 point;
    if (path_ != nullptr) {
        point = path_->Evaluate(progress);
    } else {
        const auto& points = Maps::BattleLaneRoutes::LegacyWaypoints();
        const int32_t n = static_cast<int32_t>(points.size());
        const float p = std::clamp(progress, 0.0f, 1.0f);
        // Each segment takes an equal share of progress, whatever its length. With 5 points,
        // progress 0.6 gives f = 2.4, so k = 2 and t = 0.4; progress 1 gives f = 4, where the cap
        // holds k at 3 and t becomes 1, the last point.
        const float f = p * static_cast<float>(n - 1);
        const int32_t k = std::min(static_cast<int32_t>(f), n - 2);
        const float t = std::clamp(f - static_cast<float>(k), 0.0f, 1.0f);
        const Vector2 a = points[static_cast<size_t>(k)];
        const Vector2 b = points[static_cast<size_t>(k + 1)];
        point = a + (b - a) * t;
    }
    return Vector2::Distance(slots_[static_cast<size_t>(slot)], Project(point)) * inverseDiagonal_;
}

void HeroFlightGeometry::MeasureTrial(Vector2 area, Vector2& board, Vector2& route, float& gap) {
    const float a = area.x * 0.78f * 0.98f;
    const float b = area.y * 0.355f * 0.92f * FiveThirds;
    // The tighter limit sets the width, and the height follows at 5:3. For the 1026 by 1219.2
    // area, a is about 784.3 and b about 663.7, so the board is about 663.7 by 398.2.
    const float width = std::min(a, b);
    const float height = width / FiveThirds;
    const auto& points = Maps::BattleLaneRoutes::ChallengePath();
    const float spanX = points[1].x - points[0].x;
    const float spanY = points.back().y - 0.5f;
    gap = std::max(0.0f, std::min((area.y * spanY - height) * 0.5f, (area.x * spanX - width) * 0.5f));
    board = {width, height};
    // Sized so that the path's spans project to the board plus a gap on both sides: spanX *
    // route.x equals width + 2 * gap.
    route = {(width + 2.0f * gap) / spanX, (height + 2.0f * gap) / spanY};
}

// Finds the largest 5 by 3 grid of square cells that fits: 1000 by 450 gives a cell of min(200,
// 150) = 150 and a grid of 750 by 450.
Vector2 HeroFlightGeometry::FitGrid(Vector2 area) {
    const float cell = std::min(area.x / 5.0f, area.y / 3.0f);
    return {5.0f * cell, 3.0f * cell};
}

} // namespace Pelloran::Core::Combat
