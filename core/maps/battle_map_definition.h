/*
 * Declares a map as plain public fields with read accessors over them, so loaded or edited values
 * are unchecked until Validate is called. Lanes are held by shared pointer and may be used by
 * others at the same time. The PvP constants are the identity against which ValidatePvpDualLaneV3
 * measures a map.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/battle_lane_definition.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

// Where a match is fought (authored asset): its lanes and the skin, environment and music that go
// with it. Lanes may be missing (none), which validation reports.
class BattleMapDefinition {
public:
    static constexpr std::string_view AssetType = "BattleMapDefinition";

    // The formal PvP arena.
    static constexpr std::string_view PvpMapId = "pvp_dual_lane_arena_01";
    // Matched exactly, so a PvP map with a higher version fails just like one with a lower
    // version.
    static constexpr int32_t PvpMapVersion = 3;
    static constexpr std::string_view PvpModeId = "pvp";

    // Serialized fields, in asset order.
    std::string mapId;
    // May hold zero or a negative number after loading; Validate tests this field, not the
    // accessor.
    int32_t mapVersion = 1;
    std::vector<std::string> supportedModeIds;
    // Can contain null entries after FromAsset, so code that walks an unvalidated map must test
    // each one.
    std::vector<std::shared_ptr<BattleLaneDefinition>> lanes;
    std::string defaultSkinId;
    std::string environmentId;
    std::string musicId;
    std::vector<std::string> optionalFeatureIds;

    const std::string& MapId() const { return mapId; }
    // Floors the version at 1: a stored 0 reads as 1, and 3 reads as 3.
    int32_t MapVersion() const { return mapVersion < 2 ? 1 : mapVersion; }
    const std::vector<std::string>& SupportedModeIds() const { return supportedModeIds; }
    const std::vector<std::shared_ptr<BattleLaneDefinition>>& Lanes() const { return lanes; }
    const std::string& DefaultSkinId() const { return defaultSkinId; }
    const std::string& EnvironmentId() const { return environmentId; }
    const std::string& MusicId() const { return musicId; }
    const std::vector<std::string>& OptionalFeatureIds() const { return optionalFeatureIds; }

    void Configure(std::string_view id, int32_t version, const std::vector<std::string>& supportedModes,
                   const std::vector<std::shared_ptr<BattleLaneDefinition>>& laneDefinitions,
                   std::string_view defaultSkin, std::string_view environment, std::string_view music,
                   const std::vector<std::string>& optionalFeatures);

    bool SupportsMode(std::string_view modeId) const;
    // Null when the id is blank or unknown.
    std::shared_ptr<BattleLaneDefinition> GetLane(std::string_view laneId) const;

    // Error is emptied first and, on failure, holds the first problem found.
    bool Validate(std::string& error) const;
    bool ValidatePvpDualLaneV3(std::string& error) const;

    // The path names the owning asset and is handed on when the lanes resolve their board and path
    // references.
    static std::shared_ptr<BattleMapDefinition> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                          std::string_view path);
};

} // namespace Pelloran::Core::Maps
