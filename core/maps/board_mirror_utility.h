#pragma once

#include <cstdint>
#include <vector>

#include "core/maps/board_definition.h"
#include "core/maps/lane_orientation.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Maps {

enum class BoardViewRole : int32_t {
    Local = 0, // the player's own board
    Opponent = 1,
};

enum class BoardMirrorRule : int32_t {
    None = 0,
    Horizontal = 1, // columns flipped
    Vertical = 2,   // rows flipped
    Rotate180 = 3,  // both
};

enum class BoardDecorationOrientationPolicy : int32_t {
    FollowBoard = 0, // the rotation follows the mirror
    KeepUpright = 1, // the rotation stays as authored
};

// How one viewer sees a board. Mirroring is done by mapping coordinates, never by negative scales.
struct BoardPresentationOrientation {
    BoardViewRole ViewRole = BoardViewRole::Local;
    Maps::LaneOrientation LaneOrientation = Maps::LaneOrientation::Normal;
    BoardMirrorRule MirrorRule = BoardMirrorRule::None;

    constexpr BoardPresentationOrientation() = default;
    constexpr BoardPresentationOrientation(BoardViewRole role, Maps::LaneOrientation laneOrientation,
                                           BoardMirrorRule mirrorRule)
        : ViewRole(role), LaneOrientation(laneOrientation), MirrorRule(mirrorRule) {}

    constexpr bool IsMirrored() const { return MirrorRule != BoardMirrorRule::None; }
    static constexpr Platform::Vector2 VisualScale() { return {1.0f, 1.0f}; }

    constexpr bool operator==(const BoardPresentationOrientation&) const = default;
};

class BoardSkinDefinition;
struct BoardDecorationPresentation;

// Turns the authored board into what a given viewer sees.
struct BoardMirrorUtility {
    static Platform::Vector2 MapNormalizedPoint(Platform::Vector2 point,
                                                const BoardPresentationOrientation& orientation);
    static Platform::Vector2 MapNormalizedPoint(Platform::Vector2 point, BoardMirrorRule mirrorRule);
    // Where a cell is drawn, from its row and column (not its slot index).
    static void MapCellToVisualCoordinate(const BoardDefinition* board, const BoardCellDefinition* cell,
                                          const BoardPresentationOrientation& orientation, int32_t& visualRow,
                                          int32_t& visualColumn);
    static int32_t MapCellToVisualSlot(const BoardDefinition* board, const BoardCellDefinition* cell,
                                       const BoardPresentationOrientation& orientation);
    static float MapRotation(float authoredDegrees, BoardMirrorRule mirrorRule,
                             BoardDecorationOrientationPolicy policy);
    // Into [0, 360).
    static float NormalizeDegrees(float value);

    static BoardPresentationOrientation ResolveOrientation(const BoardSkinDefinition* skin, BoardViewRole role,
                                                           Maps::LaneOrientation laneOrientation);
    static std::vector<BoardDecorationPresentation> ResolveDecorations(const BoardSkinDefinition* skin,
                                                                       const BoardPresentationOrientation& orientation);
};

} // namespace Pelloran::Core::Maps
