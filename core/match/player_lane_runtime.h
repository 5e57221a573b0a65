/*
 * Holds what one player brings to a match: an identity fixed at construction, a shared battle
 * session, and the combat, counters and flags that change as the match runs.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_map_instance.h"

namespace Pelloran::Core::Match {

// One player's lane of a match: its board side and its combat.
class PlayerLaneRuntime {
public:
    PlayerLaneRuntime(std::string playerId, bool isBot, int32_t playerSlotIndex,
                      const Maps::BattleLaneInstance* mapLane, std::shared_ptr<Battle::BattleSession> battle)
        : PlayerId(std::move(playerId)), IsBot(isBot), PlayerSlotIndex(playerSlotIndex), MapLane(mapLane),
          Battle(std::move(battle)) {}
    // Deleting the copies also leaves the class without moves, so a lane stays where it was built
    // and containers must hold it by pointer.
    PlayerLaneRuntime(const PlayerLaneRuntime&) = delete;
    PlayerLaneRuntime& operator=(const PlayerLaneRuntime&) = delete;

    const std::string PlayerId;
    const bool IsBot = false;
    const int32_t PlayerSlotIndex = -1;
    // Owned by the session's pinned map; none outside versus.
    const Maps::BattleLaneInstance* const MapLane = nullptr;
    // The pointer is fixed, but the session behind it can change. Declared before Combat, so
    // Combat is destroyed first while this reference still holds the session.
    const std::shared_ptr<Battle::BattleSession> Battle;
    // Null after construction; it must be set before use.
    std::unique_ptr<Combat::CombatRuntime> Combat;
    int32_t ReportedKills = 0;
    int32_t ShopDispatchCount = 0;
    float BotActionTimer = 0.0f;
    int32_t BotUpgradeCounter = 0;
    bool Surrendered = false;
};

} // namespace Pelloran::Core::Match
