#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/battle_map_definition.h"
#include "core/maps/battle_mode_definition.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

// Every battle map (authored asset; its "maps" are resource paths of map assets).
class BattleMapRegistry {
public:
    static constexpr std::string_view AssetType = "BattleMapRegistry";

    // The formal PvP pin of a match descriptor.
    static constexpr std::string_view PinnedPvpMapId = BattleMapDefinition::PvpMapId;
    static constexpr int32_t PinnedPvpMapVersion = BattleMapDefinition::PvpMapVersion;
    static constexpr std::string_view PinnedPvpPathId = Maps::BattlefieldPathDefinition::PvpDualLanePathId;
    static constexpr int32_t PinnedPvpPathVersion = Maps::BattlefieldPathDefinition::PvpDualLanePathVersion;

    // May hold missing maps (none), which validation reports.
    std::vector<std::shared_ptr<BattleMapDefinition>> maps;

    const std::vector<std::shared_ptr<BattleMapDefinition>>& Maps() const { return maps; }

    void Configure(const std::vector<std::shared_ptr<BattleMapDefinition>>& definitions);

    bool TryGetMap(std::string_view mapId, std::shared_ptr<BattleMapDefinition>& map) const;
    std::shared_ptr<BattleMapDefinition> GetMap(std::string_view mapId) const;
    std::shared_ptr<BattleMapDefinition> ResolveForMode(const BattleModeDefinition* mode,
                                                        std::string_view requestedMapId) const;
    // Accepts a map only if the descriptor's pin and the registry's assets match it exactly.
    bool TryResolvePinnedPvp(std::string_view mapId, int32_t mapVersion, std::string_view pathId, int32_t pathVersion,
                             std::shared_ptr<BattleMapDefinition>& map, std::string& error) const;

    bool Validate(std::string& error) const;

    static std::shared_ptr<BattleMapRegistry> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                        std::string_view path);
};

} // namespace Pelloran::Core::Maps
