/*
 * Builds a battle map from code or from an asset, finds its lanes and decides whether it can be
 * used. Configure normalizes its input and drops null lanes, while FromAsset keeps what the asset
 * says, so that Validate can report it. Validate goes from the map's own fields to its lanes and,
 * for the formal PvP map id alone, on to ValidatePvpDualLaneV3. That second check can also be
 * called by itself, as the map registry does.
 */
#include "core/maps/battle_map_definition.h"

#include "core/maps/id_list.h"
#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Json::json;
using Platform::Json::Read;

void BattleMapDefinition::Configure(std::string_view id, int32_t version,
                                    const std::vector<std::string>& supportedModes,
                                    const std::vector<std::shared_ptr<BattleLaneDefinition>>& laneDefinitions,
                                    std::string_view defaultSkin, std::string_view environment, std::string_view music,
                                    const std::vector<std::string>& optionalFeatures) {
    mapId = Platform::Text::Trim(id);
    // Versions below 2 all become 1, so 0 and -3 are stored as 1, while 3 stays 3.
    mapVersion = version < 2 ? 1 : version;
    supportedModeIds = IdList::Normalize(supportedModes);
    lanes.clear();
    for (const auto& lane : laneDefinitions) {
        // The lane objects are shared with the caller, not copied; a later change to one shows in
        // this map too.
        if (lane) lanes.push_back(lane);
    }
    defaultSkinId = Platform::Text::Trim(defaultSkin);
    environmentId = Platform::Text::Trim(environment);
    musicId = Platform::Text::Trim(music);
    optionalFeatureIds = IdList::Normalize(optionalFeatures);
}

bool BattleMapDefinition::SupportsMode(std::string_view modeId) const {
    return IdList::ContainsTrimmed(supportedModeIds, modeId);
}

// Only the requested id is trimmed; the comparison is exact and case-sensitive. A blank id or no
// match gives null, and null entries are skipped because the map may not have been validated yet.
std::shared_ptr<BattleLaneDefinition> BattleMapDefinition::GetLane(std::string_view laneId) const {
    if (Platform::Text::IsNullOrWhiteSpace(laneId)) return nullptr;
    const std::string trimmed = Platform::Text::Trim(laneId);
    for (const auto& lane : lanes) {
        if (lane && lane->LaneId() == trimmed) return lane;
    }
    return nullptr;
}

bool BattleMapDefinition::Validate(std::string& error) const {
    error.clear();
    const std::string& id = MapId();
    if (Platform::Text::IsNullOrWhiteSpace(id)) {
        error = "Map id is required.";
        return false;
    }
    // Reads the raw field on purpose of the check: MapVersion() never returns less than 1, so an
    // asset with version 0 could not be caught through it.
    if (mapVersion < 1) {
        error = "Map '" + id + "' must have a positive version.";
        return false;
    }
    if (supportedModeIds.empty()) {
        error = "Map '" + id + "' must support at least one mode.";
        return false;
    }
    if (lanes.empty()) {
        error = "Map '" + id + "' must contain at least one lane.";
        return false;
    }
    // Has to finish before the duplicate search below, which dereferences both lanes of each pair.
    for (const auto& lane : lanes) {
        if (!lane) {
            error = "Map '" + id + "' contains a null lane.";
            return false;
        }
    }
    // Each pair is compared once, with k starting after i. Ids must differ exactly, since GetLane
    // returns the first match and would never reach a second lane with the same id.
    for (size_t i = 0; i < lanes.size(); ++i) {
        for (size_t k = i + 1; k < lanes.size(); ++k) {
            if (lanes[i]->LaneId() == lanes[k]->LaneId()) {
                error = "Map '" + id + "' contains duplicate lane ids.";
                return false;
            }
        }
    }
    for (const auto& lane : lanes) {
        std::string laneError;
        if (!lane->Validate(laneError)) {
            error = "Map '" + id + "': " + laneError;
            return false;
        }
    }
    // Runs last, once each lane has passed its own check; maps with other ids are not bound to the
    // arena's layout.
    if (id == PvpMapId && !ValidatePvpDualLaneV3(error)) return false;
    error.clear();
    return true;
}

// Requires the exact map id, version and mode, two opposed player lanes, one common path and a
// 3-row, 5-column board. It does not call Validate, so it guards against null lanes, paths and
// boards itself.
bool BattleMapDefinition::ValidatePvpDualLaneV3(std::string& error) const {
    error.clear();
    if (MapId() != PvpMapId || mapVersion != PvpMapVersion || !SupportsMode(PvpModeId)) {
        error = "Formal PvP map identity, version or mode mismatch.";
        return false;
    }
    const auto isArenaLane = [](const std::shared_ptr<BattleLaneDefinition>& lane) {
        return lane && lane->LaneKind() == BattleLaneKind::Player &&
               (lane->PlayerSlotIndex() == 0 || lane->PlayerSlotIndex() == 1) &&
               (lane->Orientation() == LaneOrientation::Top || lane->Orientation() == LaneOrientation::Bottom);
    };
    // The size test must come first, because the others index lanes 0 and 1. With both slots
    // limited to 0 or 1, being unequal means one of each; the same reasoning gives one Top and one
    // Bottom lane, in either order.
    if (lanes.size() != 2 || !isArenaLane(lanes[0]) || !isArenaLane(lanes[1]) ||
        lanes[0]->PlayerSlotIndex() == lanes[1]->PlayerSlotIndex() ||
        lanes[0]->Orientation() == lanes[1]->Orientation()) {
        error = "Formal PvP map requires exactly player slots {0,1} with one Top and one Bottom lane.";
        return false;
    }
    // One shared asset, not two equal copies: both lanes must agree on the path by identity.
    const auto& path = lanes[0]->EnemyPath();
    // Comparing shared pointers compares addresses, so a second path object with equal contents is
    // refused.
    if (!path || lanes[1]->EnemyPath() != path) {
        error = "Formal PvP lanes must share one canonical Path v2 asset.";
        return false;
    }
    std::string pathError;
    if (!path->ValidatePvpDualLaneV2(pathError)) {
        error = "Formal PvP lanes must share one canonical Path v2 asset: " + pathError;
        return false;
    }
    for (const auto& lane : lanes) {
        const auto& board = lane->Board();
        if (!board || board->Rows() != 3 || board->Columns() != 5) {
            error = "Formal PvP lanes require the shared 5x3 board definition.";
            return false;
        }
    }
    return true;
}

std::shared_ptr<BattleMapDefinition> BattleMapDefinition::FromAsset(const json& j, Platform::AssetDatabase& db,
                                                                    std::string_view path) {
    auto map = std::make_shared<BattleMapDefinition>();
    Read(j, "mapId", map->mapId);
    Read(j, "mapVersion", map->mapVersion);
    Read(j, "supportedModeIds", map->supportedModeIds);
    if (const auto it = j.find("lanes"); it != j.end() && it->is_array()) {
        // A lane that is not a JSON object arrives as null and is kept, so the map fails
        // validation instead of silently losing a lane.
        for (const json& item : *it) map->lanes.push_back(BattleLaneDefinition::FromJson(item, db, path));
    }
    Read(j, "defaultSkinId", map->defaultSkinId);
    Read(j, "environmentId", map->environmentId);
    Read(j, "musicId", map->musicId);
    Read(j, "optionalFeatureIds", map->optionalFeatureIds);
    return map;
}

} // namespace Pelloran::Core::Maps
