#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/maps/battlefield_path_definition.h"
#include "core/maps/board_definition.h"
#include "core/maps/lane_orientation.h"
#include "platform/base/json_fwd.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

enum class BattleLaneKind : int32_t {
    Player = 0,
    Shared = 1,
};

// One lane of a battle map: its owner, placement, board and enemy path. Board and path are shared
// assets; two lanes that name the same asset hold the very same instance.
class BattleLaneDefinition {
public:
    // Serialized fields, in asset order.
    std::string laneId;
    BattleLaneKind laneKind = BattleLaneKind::Player;
    int32_t playerSlotIndex = 0;
    LaneOrientation orientation = LaneOrientation::Normal;
    std::shared_ptr<BoardDefinition> board;
    std::shared_ptr<Maps::BattlefieldPathDefinition> enemyPath;
    Platform::Rect normalizedRegion{0.0f, 0.0f, 1.0f, 1.0f};
    Platform::Vector2 playerAnchor{0.5f, 0.5f};
    Platform::Vector2 coreAnchor{0.5f, 0.5f};

    const std::string& LaneId() const { return laneId; }
    BattleLaneKind LaneKind() const { return laneKind; }
    int32_t PlayerSlotIndex() const { return playerSlotIndex < 0 ? 0 : playerSlotIndex; }
    LaneOrientation Orientation() const { return orientation; }
    const std::shared_ptr<BoardDefinition>& Board() const { return board; }
    const std::shared_ptr<Maps::BattlefieldPathDefinition>& EnemyPath() const { return enemyPath; }
    const std::string& PathId() const;
    int32_t PathVersion() const { return enemyPath ? enemyPath->PathVersion() : 0; }
    Platform::Rect NormalizedRegion() const { return normalizedRegion; }
    Platform::Vector2 PlayerAnchor() const { return playerAnchor; }
    Platform::Vector2 CoreAnchor() const { return coreAnchor; }

    void Configure(std::string_view id, int32_t slotIndex, LaneOrientation laneOrientation,
                   std::shared_ptr<BoardDefinition> boardDefinition,
                   std::shared_ptr<Maps::BattlefieldPathDefinition> pathDefinition, Platform::Rect region,
                   Platform::Vector2 headerAnchor, Platform::Vector2 endCoreAnchor, BattleLaneKind kind);

    bool Validate(std::string& error) const;

    // A lane inside a map asset; "board" and "enemyPath" are resource paths.
    static std::shared_ptr<BattleLaneDefinition> FromJson(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                          std::string_view ownerPath);
};

} // namespace Pelloran::Core::Maps
