/*
 * Fills, checks and loads a single lane of a battle map. A lane gets its values either from
 * Configure, which trims and clamps, or from FromJson, which stores what it reads; neither judges
 * the result. Validate does that afterwards and asks the board and the path to check themselves.
 * The owning map calls it for each of its lanes and puts its own id before the message.
 */
#include "core/maps/battle_lane_definition.h"

#include <algorithm>

#include "core/maps/maps_json.h"
#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Json::json;
using Platform::Json::Read;

namespace {
// PathId returns a reference, so a lane without a path needs a string that outlives the call.
const std::string EmptyId;
}

const std::string& BattleLaneDefinition::PathId() const { return enemyPath ? enemyPath->Id() : EmptyId; }

void BattleLaneDefinition::Configure(std::string_view id, int32_t slotIndex, LaneOrientation laneOrientation,
                                     std::shared_ptr<BoardDefinition> boardDefinition,
                                     std::shared_ptr<Maps::BattlefieldPathDefinition> pathDefinition,
                                     Platform::Rect region, Platform::Vector2 headerAnchor,
                                     Platform::Vector2 endCoreAnchor, BattleLaneKind kind) {
    laneId = Platform::Text::Trim(id);
    laneKind = kind;
    // Negative slots are stored as 0, the same floor that the PlayerSlotIndex accessor applies to
    // values loaded from JSON.
    playerSlotIndex = std::max(slotIndex, 0);
    orientation = laneOrientation;
    board = std::move(boardDefinition);
    enemyPath = std::move(pathDefinition);
    normalizedRegion = region;
    playerAnchor = headerAnchor;
    coreAnchor = endCoreAnchor;
}

// Stops at the first failure and leaves its message in error; on success error is empty. The board
// and path are dereferenced only after their null checks.
bool BattleLaneDefinition::Validate(std::string& error) const {
    error.clear();
    const std::string& id = LaneId();
    if (Platform::Text::IsNullOrWhiteSpace(id)) {
        error = "Lane id is required.";
        return false;
    }
    if (!board) {
        error = "Lane '" + id + "' has no board.";
        return false;
    }
    std::string inner;
    if (!board->Validate(inner)) {
        error = "Lane '" + id + "': " + inner;
        return false;
    }
    // A missing path skips the path's own Validate, so text left by the board check would
    // otherwise end up in the path message.
    inner.clear();
    if (!enemyPath || !enemyPath->Validate(inner)) {
        error = "Lane '" + id + "' has an invalid enemy path: " + inner;
        return false;
    }
    const Platform::Rect& r = normalizedRegion;
    // The region must lie inside the unit square and have an area. Touching the edge is allowed: x
    // 0.5 with width 0.5 ends at 1.0 and passes, while x 0.75 with width 0.5 ends at 1.25 and
    // fails. The negated comparisons also turn down a NaN width or height.
    if (!(r.width > 0.0f) || !(r.height > 0.0f) || r.x < 0.0f || r.y < 0.0f || r.x + r.width > 1.0f ||
        r.y + r.height > 1.0f) {
        error = "Lane '" + id + "' has an invalid normalized region.";
        return false;
    }
    return true;
}

std::shared_ptr<BattleLaneDefinition> BattleLaneDefinition::FromJson(const json& j, Platform::AssetDatabase& db,
                                                                     std::string_view ownerPath) {
    // The map loader stores this null as a lane entry, which lets the map's Validate report it.
    if (!j.is_object()) return nullptr;
    auto lane = std::make_shared<BattleLaneDefinition>();
    Read(j, "laneId", lane->laneId);
    Read(j, "laneKind", lane->laneKind);
    Read(j, "playerSlotIndex", lane->playerSlotIndex);
    Read(j, "orientation", lane->orientation);
    lane->board = MapsJson::ReadReference<BoardDefinition>(j, "board", db, ownerPath);
    lane->enemyPath = MapsJson::ReadReference<Maps::BattlefieldPathDefinition>(j, "enemyPath", db, ownerPath);
    Platform::Json::Read(j, "normalizedRegion", lane->normalizedRegion);
    Platform::Json::Read(j, "playerAnchor", lane->playerAnchor);
    Platform::Json::Read(j, "coreAnchor", lane->coreAnchor);
    return lane;
}

} // namespace Pelloran::Core::Maps
