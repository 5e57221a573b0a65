#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/maps/board_definition.h"
#include "core/maps/board_mirror_utility.h"
#include "core/maps/board_render_metrics.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/board_styles.h"
#include "core/maps/lane_orientation.h"
#include "platform/base/rect.h"

namespace Pelloran::Core::Maps {

// A board skin resolved for one board view: the skin and how that viewer sees it.
class ResolvedBoardSkin {
public:
    ResolvedBoardSkin(std::shared_ptr<const BoardSkinDefinition> definition, BoardViewRole viewRole,
                      Maps::LaneOrientation laneOrientation);

    const std::shared_ptr<const BoardSkinDefinition>& Definition() const { return definition_; }
    const BoardPresentationOrientation& Orientation() const { return orientation_; }
    const std::string& SkinId() const { return definition_->SkinId(); }
    const std::shared_ptr<BoardRenderMetrics>& Metrics() const { return definition_->RenderMetrics(); }
    const BoardFrameStyle& Frame() const { return definition_->Frame(); }
    const BoardCellStyle& Cell() const { return definition_->Cell(); }
    const BoardBackgroundStyle& Background() const { return definition_->Background(); }
    // Computed anew at each read.
    std::vector<BoardDecorationPresentation> Decorations() const;

    // The skin must have render metrics.
    BoardRenderLayout CreateLayout(const BoardDefinition* board) const;
    // The rectangle of the cell at its visual row and column under this view's mirror.
    Platform::Rect GetCellRect(const BoardDefinition* board, const BoardCellDefinition* cell) const;

private:
    std::shared_ptr<const BoardSkinDefinition> definition_;
    BoardPresentationOrientation orientation_;
};

} // namespace Pelloran::Core::Maps
