/*
 * Keeps the list of known maps and resolves a map by id, by mode or by the pinned PvP identity.
 * All three routes go through TryGetMap, and each adds its own conditions to the plain lookup.
 * Lookups do not need Validate to have run: they skip null entries and take the first map whose id
 * matches.
 */
#include "core/maps/battle_map_registry.h"

#include "core/maps/maps_json.h"
#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Json::json;

void BattleMapRegistry::Configure(const std::vector<std::shared_ptr<BattleMapDefinition>>& definitions) {
    maps.clear();
    for (const auto& map : definitions) {
        if (map) maps.push_back(map);
    }
}

// The output is emptied first, so a failed lookup never leaves the caller with an earlier map.
bool BattleMapRegistry::TryGetMap(std::string_view mapId, std::shared_ptr<BattleMapDefinition>& map) const {
    map.reset();
    if (Platform::Text::IsNullOrWhiteSpace(mapId)) return false;
    const std::string trimmed = Platform::Text::Trim(mapId);
    for (const auto& candidate : maps) {
        if (candidate && candidate->MapId() == trimmed) {
            map = candidate;
            return true;
        }
    }
    return false;
}

std::shared_ptr<BattleMapDefinition> BattleMapRegistry::GetMap(std::string_view mapId) const {
    std::shared_ptr<BattleMapDefinition> map;
    // The result can be ignored, since map stays null on a miss.
    TryGetMap(mapId, map);
    return map;
}

std::shared_ptr<BattleMapDefinition> BattleMapRegistry::ResolveForMode(const BattleModeDefinition* mode,
                                                                       std::string_view requestedMapId) const {
    if (mode == nullptr) return nullptr;
    // The mode's default is used only when no map was requested. A requested map that is refused
    // further down gives null, with no return to the default.
    const std::string mapId =
        Platform::Text::IsNullOrWhiteSpace(requestedMapId) ? mode->defaultMapId : Platform::Text::Trim(requestedMapId);
    // Applies to the default map as well. The mode has to allow the map, and below the map has to
    // support the mode; either side can refuse.
    if (!mode->AllowsMap(mapId)) return nullptr;
    std::shared_ptr<BattleMapDefinition> map;
    if (!TryGetMap(mapId, map)) return nullptr;
    if (!map->SupportsMode(mode->ModeId())) return nullptr;
    return map;
}

// Checks the caller's four values first, then the registered map, then its lanes. The map is
// handed out only after all of them pass; on any failure it is null and error holds the reason.
bool BattleMapRegistry::TryResolvePinnedPvp(std::string_view mapId, int32_t mapVersion, std::string_view pathId,
                                            int32_t pathVersion, std::shared_ptr<BattleMapDefinition>& map,
                                            std::string& error) const {
    map.reset();
    error.clear();
    // Exact comparison without trimming, so an id with a space around it is a mismatch here
    // although TryGetMap would accept it.
    if (mapId != PinnedPvpMapId || mapVersion != PinnedPvpMapVersion || pathId != PinnedPvpPathId ||
        pathVersion != PinnedPvpPathVersion) {
        error = "PvP descriptor map/path identity or version mismatch.";
        return false;
    }
    std::shared_ptr<BattleMapDefinition> candidate;
    if (!TryGetMap(mapId, candidate) || candidate->MapVersion() != PinnedPvpMapVersion ||
        !candidate->SupportsMode(BattleMapDefinition::PvpModeId)) {
        error = "Pinned PvP map is missing or invalid.";
        return false;
    }
    std::string pvpError;
    // Called directly because the full Validate is not part of this lookup. Passing it proves that
    // there are two non-null lanes with a path, which the loop below relies on.
    if (!candidate->ValidatePvpDualLaneV3(pvpError)) {
        error = pvpError.empty() ? std::string("Pinned PvP map is missing or invalid.") : pvpError;
        return false;
    }
    for (const auto& lane : candidate->Lanes()) {
        // The map can have the right id and version and still use another path, so the path its
        // lanes carry is compared too.
        if (lane->PathId() != pathId || lane->PathVersion() != pathVersion) {
            error = "Pinned PvP path is missing or invalid.";
            return false;
        }
    }
    map = candidate;
    return true;
}

bool BattleMapRegistry::Validate(std::string& error) const {
    error.clear();
    if (maps.empty()) {
        error = "Battle map registry is empty.";
        return false;
    }
    // Nulls are ruled out for the whole list before the pair search dereferences entries.
    for (const auto& map : maps) {
        if (!map) {
            error = "Battle map registry contains a null map.";
            return false;
        }
    }
    for (size_t i = 0; i < maps.size(); ++i) {
        for (size_t k = i + 1; k < maps.size(); ++k) {
            // Versions are not compared: two versions of one map count as duplicates, because
            // lookup by id could reach only the first.
            if (maps[i]->MapId() == maps[k]->MapId()) {
                error = "Battle map registry contains duplicate map ids.";
                return false;
            }
        }
    }
    for (const auto& map : maps) {
        // The failing map has already written its message to error, so it is passed on unchanged.
        if (!map->Validate(error)) return false;
    }
    error.clear();
    return true;
}

std::shared_ptr<BattleMapRegistry> BattleMapRegistry::FromAsset(const json& j, Platform::AssetDatabase& db,
                                                                std::string_view path) {
    auto registry = std::make_shared<BattleMapRegistry>();
    if (const auto it = j.find("maps"); it != j.end() && it->is_array()) {
        for (const json& item : *it) {
            // Whatever the reference yields is appended unfiltered, unlike in Configure, so that
            // Validate can report a null entry.
            registry->maps.push_back(MapsJson::ReadReference<BattleMapDefinition>(item, db, path));
        }
    }
    return registry;
}

} // namespace Pelloran::Core::Maps
