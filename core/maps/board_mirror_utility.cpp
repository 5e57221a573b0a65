/*
 * Works out where and at what angle a board's cells and decorations appear in a given view.
 * ResolveOrientation first turns the skin, the viewer's role and the lane into one mirror rule;
 * the mapping methods then apply that rule to points, cells and rotations. ResolveDecorations
 * combines the point and rotation mappings for a whole skin. Nothing is stored between calls, and
 * null pointers are rejected with ArgumentNullError.
 */
#include "core/maps/board_mirror_utility.h"

#include <cmath>

#include "core/maps/board_skin_definition.h"
#include "core/maps/board_styles.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Maps {

using Platform::Vector2;

// Reflects within the 0 to 1 square: (0.2, 0.9) becomes (0.8, 0.9) horizontally, (0.2, 0.1)
// vertically and (0.8, 0.1) under Rotate180. Applying the same rule twice leads back to the start,
// apart from float rounding.
Vector2 BoardMirrorUtility::MapNormalizedPoint(Vector2 point, BoardMirrorRule mirrorRule) {
    switch (mirrorRule) {
    case BoardMirrorRule::Horizontal: return {1.0f - point.x, point.y};
    case BoardMirrorRule::Vertical: return {point.x, 1.0f - point.y};
    case BoardMirrorRule::Rotate180: return {1.0f - point.x, 1.0f - point.y};
    default: return point;
    }
}

Vector2 BoardMirrorUtility::MapNormalizedPoint(Vector2 point, const BoardPresentationOrientation& orientation) {
    return MapNormalizedPoint(point, orientation.MirrorRule);
}

void BoardMirrorUtility::MapCellToVisualCoordinate(const BoardDefinition* board, const BoardCellDefinition* cell,
                                                   const BoardPresentationOrientation& orientation, int32_t& visualRow,
                                                   int32_t& visualColumn) {
    // Both checks run before the outputs are written, so a throw leaves the caller's values
    // untouched.
    if (board == nullptr) throw Platform::ArgumentNullError("board");
    if (cell == nullptr) throw Platform::ArgumentNullError("cell");
    visualRow = cell->Row();
    visualColumn = cell->Column();
    const BoardMirrorRule rule = orientation.MirrorRule;
    // Rotate180 enters both branches because it is the two mirrors combined. Indices count from 0,
    // so with three rows row 0 becomes 2 and row 1 stays put.
    if (rule == BoardMirrorRule::Vertical || rule == BoardMirrorRule::Rotate180)
        visualRow = board->Rows() - 1 - visualRow;
    if (rule == BoardMirrorRule::Horizontal || rule == BoardMirrorRule::Rotate180) {
        visualColumn = board->Columns() - 1 - visualColumn;
    }
}

int32_t BoardMirrorUtility::MapCellToVisualSlot(const BoardDefinition* board, const BoardCellDefinition* cell,
                                                const BoardPresentationOrientation& orientation) {
    int32_t visualRow = 0;
    int32_t visualColumn = 0;
    MapCellToVisualCoordinate(board, cell, orientation, visualRow, visualColumn);
    // The board is known to be non-null here because the call above throws otherwise. On a 3 x 5
    // board under Rotate180, row 0, column 1 becomes row 2, column 3, which is slot 3 + 2 * 5 =
    // 13.
    return visualColumn + visualRow * board->Columns();
}

float BoardMirrorUtility::MapRotation(float authoredDegrees, BoardMirrorRule mirrorRule,
                                      BoardDecorationOrientationPolicy policy) {
    float angle = authoredDegrees;
    // Under any other policy the decoration keeps its authored angle, whatever the mirror.
    if (policy == BoardDecorationOrientationPolicy::FollowBoard) {
        // An authored 30 degrees becomes 150 horizontally, -30 vertically and 210 under Rotate180;
        // the final normalisation turns -30 into 330.
        switch (mirrorRule) {
        case BoardMirrorRule::Horizontal: angle = 180.0f - angle; break;
        case BoardMirrorRule::Vertical: angle = -angle; break;
        case BoardMirrorRule::Rotate180: angle = angle + 180.0f; break;
        default: break;
        }
    }
    return NormalizeDegrees(angle);
}

float BoardMirrorUtility::NormalizeDegrees(float value) {
    // fmod keeps the sign of its input, so negative angles need a full turn added: -30 stays -30
    // and then becomes 330.
    float r = std::fmod(value, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder plus 360 rounds to 360 itself, which is outside [0, 360).
    if (r >= 360.0f) r = 0.0f;
    return r;
}

BoardPresentationOrientation BoardMirrorUtility::ResolveOrientation(const BoardSkinDefinition* skin, BoardViewRole role,
                                                                    Maps::LaneOrientation laneOrientation) {
    if (skin == nullptr) throw Platform::ArgumentNullError("skin");
    bool mirrors = false;
    // The orientation rule decides only whether this view is mirrored; the skin's MirrorRule
    // decides how.
    switch (skin->OrientationRule()) {
    case BoardOrientationRule::MirrorOpponent: mirrors = role == BoardViewRole::Opponent; break;
    case BoardOrientationRule::MirrorTopLane: mirrors = laneOrientation == Maps::LaneOrientation::Top; break;
    case BoardOrientationRule::MirrorBottomLane: mirrors = laneOrientation == Maps::LaneOrientation::Bottom; break;
    default: break;
    }
    // Role and lane are passed on even for an unmirrored view, which gets the rule None.
    return BoardPresentationOrientation(role, laneOrientation, mirrors ? skin->MirrorRule() : BoardMirrorRule::None);
}

std::vector<BoardDecorationPresentation>
BoardMirrorUtility::ResolveDecorations(const BoardSkinDefinition* skin,
                                       const BoardPresentationOrientation& orientation) {
    if (skin == nullptr) throw Platform::ArgumentNullError("skin");
    std::vector<BoardDecorationPresentation> out;
    const auto add = [&](const BoardDecorationStyle& style, BoardDecorationRole role) {
        // Disabled styles are left out, so the result can be shorter than the skin's set and its
        // indices need not match Decorations().
        if (!style.Enabled()) return;
        // The anchor is mirrored like any normalised point, whatever the decoration's policy.
        const Vector2 anchor = MapNormalizedPoint(style.NormalizedAnchor(), orientation.MirrorRule);
        const float rotation = MapRotation(style.RotationDegrees(), orientation.MirrorRule, style.OrientationPolicy());
        // The style is passed by address, while the mapped anchor and rotation are passed as
        // separate values, leaving the authored style unchanged.
        out.emplace_back(&style, role, anchor, style.Size(), rotation);
    };
    // Generic decorations come first in skin order, then the spawn side, then the goal side; the
    // role tells them apart.
    for (const BoardDecorationStyle& style : skin->Decorations()) add(style, BoardDecorationRole::Generic);
    add(skin->SpawnSideDecoration(), BoardDecorationRole::SpawnSide);
    add(skin->GoalSideDecoration(), BoardDecorationRole::GoalSide);
    return out;
}

} // namespace Pelloran::Core::Maps
