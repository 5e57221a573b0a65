#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battle/taiji_formation.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "core/records/projectile_snapshot.h"
#include "platform/base/vector2.h"

namespace Pelloran::Screens::Battle {

class IArenaEffectPlayer;
class IArenaLaneProbe;
class PvpArenaScene;

// Turns the difference between two accepted frames into shots on the shared effects layer: each new
// projectile launches once with its elapsed time, arrows and stars follow their enemy, projectiles that
// left the frame end with their recorded verdict, and shots fired and resolved between two frames are
// replayed so no hit is lost. Both lanes feed one layer with overlapping runtime ids, so every shot is
// keyed by the lane's key (its index) and an id composed with the lane's player id.
class ArenaProjectileSync {
public:
    using Follow = std::function<std::optional<Platform::Vector2>()>;

    static constexpr float ReplayWindowSeconds = 0.66f;
    static constexpr float StarfallLeadSeconds = 0.42f;

    ArenaProjectileSync(PvpArenaScene& scene, IArenaLaneProbe& lanes, IArenaEffectPlayer& effects);

    void SyncProjectiles(const Core::Records::MatchSnapshot& matchSnapshot);

    // (runtimeId XOR hash(playerId) x 486187739) AND 0x7FFFFFFF, never below 1; 17 stands for a blank id.
    static int32_t ComposeVisualRuntimeId(std::string_view playerId, int32_t runtimeId);
    // The effects layer key of a lane: its index in creation order plus one, so no PvP lane shares the
    // key of a single-lane battle (0) and the two lanes never share one.
    static int32_t LaneKey(int32_t lane) { return lane + 1; }

    // Re-reads the enemy's point on every call.
    Follow FollowRain(int32_t lane, int32_t enemyId) const;
    // Follows the newest frame's star of the composed id; none once the star has left the frame.
    Follow FollowStarfall(int32_t lane, int32_t id) const;

    // Forgets every lane (the controller's teardown).
    void Clear();

    struct StarfallTarget {
        int32_t LaneKey = 0;
        int32_t Id = 0;
        int32_t TargetEnemyRuntimeId = 0;
        float PreviousTargetPathProgress = 0.0f;
    };

    // Per lane, the runtime ids launched on screen (sorted).
    std::map<std::string, std::vector<int32_t>, std::less<>> visibleProjectiles;
    // Scratch of one lane's sync.
    std::vector<int32_t> liveProjectileIds;
    std::vector<int32_t> staleProjectileIds;
    std::vector<std::pair<int32_t, const Core::Records::ProjectileResolutionSnapshot*>> retiredShots;
    // The current frame's falling stars with a target, by (lane key, composed id).
    std::vector<StarfallTarget> starfallTargets;
    // Per lane, the lane clock of the last synced frame.
    std::map<std::string, float, std::less<>> latestProjectileResolutionTime;

private:
    void SyncLane(const Core::Records::LaneSnapshot& value, int32_t lane);
    void Retire(const Core::Records::LaneSnapshot& value, int32_t lane, std::vector<int32_t>& visible);
    void Replay(const Core::Records::LaneSnapshot& value, int32_t lane, bool hasCursor, float latest, bool own,
                const Core::Battle::TaijiFormationState* formation);
    void Launch(const Core::Records::ProjectileSnapshot& shot, const Core::Records::LaneSnapshot& value, int32_t lane,
                bool ownVolley, float latest, bool own, const Core::Battle::TaijiFormationState* formation,
                std::vector<int32_t>& visible);
    const StarfallTarget* FindStar(int32_t laneKey, int32_t id) const;

    PvpArenaScene& scene_;
    IArenaLaneProbe& lanes_;
    IArenaEffectPlayer& effects_;
};

} // namespace Pelloran::Screens::Battle
