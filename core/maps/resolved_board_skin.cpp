/*
 * Binds a skin to one viewer: the constructor works out the orientation once, and decorations and
 * cell rectangles are then derived from it on demand.
 */
#include "core/maps/resolved_board_skin.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Maps {

namespace {

// Runs inside the initialiser list, so a null skin is refused before the orientation is resolved
// from it. That also relies on definition_ being declared ahead of orientation_.
const std::shared_ptr<const BoardSkinDefinition>&
RequireDefinition(const std::shared_ptr<const BoardSkinDefinition>& d) {
    if (!d) throw Platform::ArgumentNullError("definition");
    return d;
}

} // namespace

ResolvedBoardSkin::ResolvedBoardSkin(std::shared_ptr<const BoardSkinDefinition> definition, BoardViewRole viewRole,
                                     Maps::LaneOrientation laneOrientation)
    : definition_(RequireDefinition(definition)),
      orientation_(BoardMirrorUtility::ResolveOrientation(definition_.get(), viewRole, laneOrientation)) {}

std::vector<BoardDecorationPresentation> ResolvedBoardSkin::Decorations() const {
    return BoardMirrorUtility::ResolveDecorations(definition_.get(), orientation_);
}

BoardRenderLayout ResolvedBoardSkin::CreateLayout(const BoardDefinition* board) const {
    const auto& metrics = definition_->RenderMetrics();
    // Refused with a message rather than dereferenced.
    if (!metrics) throw Platform::InvalidOperationError("Board skin '" + SkinId() + "' has no render metrics.");
    return metrics->Resolve(board);
}

// Resolves a whole layout on each call; for many cells, one CreateLayout result can be reused.
Platform::Rect ResolvedBoardSkin::GetCellRect(const BoardDefinition* board, const BoardCellDefinition* cell) const {
    const BoardRenderLayout layout = CreateLayout(board);
    int32_t visualRow = 0;
    int32_t visualColumn = 0;
    // The layout is asked by visual position, so the mirror must be applied first.
    BoardMirrorUtility::MapCellToVisualCoordinate(board, cell, orientation_, visualRow, visualColumn);
    return layout.GetCellRect(visualRow, visualColumn);
}

} // namespace Pelloran::Core::Maps
