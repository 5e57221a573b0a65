/*
 * A plain event record in which one set of fields serves all types.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Pelloran::Core::Missions {

enum class GameEventType : int32_t {
    TutorialCompleted = 0,
    UnitSummoned = 1,
    UnitMerged = 2,
    BattleCompleted = 3,
    UnitUpgraded = 4,
    TeamChanged = 5,
    VersusVictory = 6,
};

// Something the player did that missions and passes count.
struct GameEvent {
    // A default event already reads as one TutorialCompleted, so a sender of anything else must
    // set the type.
    GameEventType Type = GameEventType::TutorialCompleted;
    std::string PlayerId;
    int32_t Amount = 1;
    int32_t Wave = 0;
    int32_t Kills = 0;
    float DurationSeconds = 0.0f;
    bool Surrendered = false;
    bool ValidCompletedBattle = false;
};

} // namespace Pelloran::Core::Missions
