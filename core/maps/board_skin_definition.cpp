/*
 * Fills a board skin from code or from an asset and checks that it is usable. Configure tidies its
 * arguments, while FromAsset copies the fields as they are read, and neither of them calls
 * Validate. Validate delegates to the metrics and to each enabled decoration and puts the skin id
 * in front of their messages. SupportsMap is the filter that BoardSkinResolver applies when it
 * chooses a skin.
 */
#include "core/maps/board_skin_definition.h"

#include "core/maps/id_list.h"
#include "core/maps/maps_json.h"
#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Json::json;
using Platform::Json::Read;

// Replaces the whole skin: an omitted style or side decoration is reset to a default instead of
// keeping its earlier value. The metrics object is shared with the caller, so later changes to it
// show up in this skin, and a null one is accepted here but refused by Validate.
void BoardSkinDefinition::Configure(std::string_view id, std::string_view label,
                                    std::shared_ptr<BoardRenderMetrics> metrics,
                                    std::optional<BoardFrameStyle> frameStyle, std::optional<BoardCellStyle> cellStyle,
                                    std::optional<BoardBackgroundStyle> backgroundStyle,
                                    std::vector<BoardDecorationStyle> genericDecorations,
                                    std::optional<BoardDecorationStyle> spawnDecoration,
                                    std::optional<BoardDecorationStyle> goalDecoration,
                                    BoardOrientationRule boardOrientationRule, BoardMirrorRule opponentMirrorRule,
                                    const std::vector<std::string>& supportedMaps) {
    skinId = Platform::Text::Trim(id);
    displayName = Platform::Text::Trim(label);
    renderMetrics = std::move(metrics);
    frame = frameStyle.value_or(BoardFrameStyle());
    cell = cellStyle.value_or(BoardCellStyle());
    background = backgroundStyle.value_or(BoardBackgroundStyle());
    decorations = std::move(genericDecorations);
    spawnSideDecoration = spawnDecoration.value_or(BoardDecorationStyle());
    goalSideDecoration = goalDecoration.value_or(BoardDecorationStyle());
    orientationRule = boardOrientationRule;
    mirrorRule = opponentMirrorRule;
    supportedMapIds = IdList::Normalize(supportedMaps);
}

// An empty list means no restriction, so a skin that names no maps passes for every map id, even a
// blank one.
bool BoardSkinDefinition::SupportsMap(std::string_view mapId) const {
    if (supportedMapIds.empty()) return true;
    return IdList::ContainsTrimmed(supportedMapIds, mapId);
}

// Checks run from the skin inwards and the first failure ends them. Frame, cell and background are
// not examined.
bool BoardSkinDefinition::Validate(std::string& error) const {
    error.clear();
    const std::string& id = SkinId();
    if (Platform::Text::IsNullOrWhiteSpace(id)) {
        error = "Board skin id is required.";
        return false;
    }
    if (!renderMetrics) {
        error = "Board skin '" + id + "' has no render metrics.";
        return false;
    }
    std::string metricsError;
    if (!renderMetrics->Validate(metricsError)) {
        error = "Board skin '" + id + "' has invalid render metrics. " + metricsError;
        return false;
    }
    // Collects pointers to the generic and side decorations so that they can be checked as one
    // set. Disabled ones are left out and may share an id or be incomplete. The pointers refer to
    // this skin's own members and are used only during this call.
    std::vector<const BoardDecorationStyle*> enabled;
    for (const BoardDecorationStyle& decoration : decorations) {
        if (decoration.enabled) enabled.push_back(&decoration);
    }
    if (spawnSideDecoration.enabled) enabled.push_back(&spawnSideDecoration);
    if (goalSideDecoration.enabled) enabled.push_back(&goalSideDecoration);
    // Ids must be unique across the generic list and both sides together. As this runs before the
    // decorations' own checks, two enabled decorations with empty ids are reported as duplicates,
    // while a single one reaches the missing id message below.
    for (size_t i = 0; i < enabled.size(); ++i) {
        for (size_t k = i + 1; k < enabled.size(); ++k) {
            if (enabled[i]->decorationId == enabled[k]->decorationId) {
                error = "Board skin '" + id + "' contains duplicate decoration ids.";
                return false;
            }
        }
    }
    for (const BoardDecorationStyle* decoration : enabled) {
        std::string decorationError;
        if (!decoration->Validate(decorationError)) {
            error = "Board skin '" + id + "': " + decorationError;
            return false;
        }
    }
    return true;
}

std::shared_ptr<BoardSkinDefinition> BoardSkinDefinition::FromAsset(const json& j, Platform::AssetDatabase& db,
                                                                    std::string_view path) {
    auto skin = std::make_shared<BoardSkinDefinition>();
    Read(j, "skinId", skin->skinId);
    Read(j, "displayName", skin->displayName);
    Read(j, "supportedMapIds", skin->supportedMapIds);
    // The metrics are a separate asset, so they are looked up through the database instead of
    // being read in place like the styles below.
    skin->renderMetrics = MapsJson::ReadReference<BoardRenderMetrics>(j, "renderMetrics", db, path);
    Read(j, "frame", skin->frame);
    Read(j, "cell", skin->cell);
    Read(j, "background", skin->background);
    Read(j, "decorations", skin->decorations);
    Read(j, "spawnSideDecoration", skin->spawnSideDecoration);
    Read(j, "goalSideDecoration", skin->goalSideDecoration);
    Read(j, "orientationRule", skin->orientationRule);
    Read(j, "mirrorRule", skin->mirrorRule);
    return skin;
}

} // namespace Pelloran::Core::Maps
