/*
 * Holds the full description of a board's look as one value that can be authored as an asset or
 * set up in code. The styles and decorations are owned by value, while the render metrics are
 * shared and may be null. Getters hand out references into the skin, so these reflect a later
 * Configure and last only as long as the skin does. The orientation and mirror rules are just
 * stored here; BoardMirrorUtility takes the skin to work out what a viewer sees.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/board_mirror_utility.h"
#include "core/maps/board_render_metrics.h"
#include "core/maps/board_styles.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

// Selects when a board is mirrored, while BoardMirrorRule says which axes are flipped; a skin
// carries one of each.
enum class BoardOrientationRule : int32_t {
    PreserveAuthored = 0,
    MirrorOpponent = 1,
    MirrorTopLane = 2,
    MirrorBottomLane = 3,
};

// How a board is drawn (authored asset): metrics, styles, decorations and mirroring. Every part
// has a code default, so a skin with missing parts still draws.
class BoardSkinDefinition {
public:
    static constexpr std::string_view AssetType = "BoardSkinDefinition";

    // Serialized fields, in asset order.
    std::string skinId;
    std::string displayName;
    std::vector<std::string> supportedMapIds; // empty: every map
    // Null until Configure or FromAsset sets it, so check it before use; Validate fails while it
    // is null.
    std::shared_ptr<BoardRenderMetrics> renderMetrics;
    BoardFrameStyle frame;
    BoardCellStyle cell;
    BoardBackgroundStyle background;
    std::vector<BoardDecorationStyle> decorations;
    // The side decorations are always present as values. Their enabled flag, not a null, tells
    // whether they take part in validation, and their ids share one namespace with the enabled
    // entries of decorations.
    BoardDecorationStyle spawnSideDecoration;
    BoardDecorationStyle goalSideDecoration;
    BoardOrientationRule orientationRule = BoardOrientationRule::MirrorOpponent;
    // Together with the rule above, a skin that sets neither asks for the opponent's board to be
    // flipped in both rows and columns.
    BoardMirrorRule mirrorRule = BoardMirrorRule::Rotate180;

    const std::string& SkinId() const { return skinId; }
    const std::string& DisplayName() const { return displayName; }
    const std::vector<std::string>& SupportedMapIds() const { return supportedMapIds; }
    // Returns a reference to the stored pointer; copy it to keep the metrics alive beyond the skin
    // or a later Configure.
    const std::shared_ptr<BoardRenderMetrics>& RenderMetrics() const { return renderMetrics; }
    const BoardFrameStyle& Frame() const { return frame; }
    const BoardCellStyle& Cell() const { return cell; }
    const BoardBackgroundStyle& Background() const { return background; }
    const std::vector<BoardDecorationStyle>& Decorations() const { return decorations; }
    const BoardDecorationStyle& SpawnSideDecoration() const { return spawnSideDecoration; }
    const BoardDecorationStyle& GoalSideDecoration() const { return goalSideDecoration; }
    BoardOrientationRule OrientationRule() const { return orientationRule; }
    BoardMirrorRule MirrorRule() const { return mirrorRule; }

    // A style or side decoration that is not given becomes a new default one.
    void Configure(std::string_view id, std::string_view label, std::shared_ptr<BoardRenderMetrics> metrics,
                   std::optional<BoardFrameStyle> frameStyle, std::optional<BoardCellStyle> cellStyle,
                   std::optional<BoardBackgroundStyle> backgroundStyle,
                   std::vector<BoardDecorationStyle> genericDecorations,
                   std::optional<BoardDecorationStyle> spawnDecoration,
                   std::optional<BoardDecorationStyle> goalDecoration, BoardOrientationRule boardOrientationRule,
                   BoardMirrorRule opponentMirrorRule, const std::vector<std::string>& supportedMaps);

    bool SupportsMap(std::string_view mapId) const;
    bool Validate(std::string& error) const;

    static std::shared_ptr<BoardSkinDefinition> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                          std::string_view path);
};

} // namespace Pelloran::Core::Maps
