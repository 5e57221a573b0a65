/*
 * Describes a lane route as data: an ordered list of points and, for typed paths, metadata that
 * names those points, the segments between them and the spawn and goal gates. Segments and gates
 * refer to waypoints by string id rather than by index or pointer, so renaming a waypoint means
 * updating every record that mentions it. A path is filled through FromAsset or one of the
 * Configure methods, and checking it is a separate call to a validation method. The fields are
 * public, and the accessors mostly hand them back as stored.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_fwd.h"
#include "platform/base/vector2.h"

namespace Pelloran::Platform {
// Only a reference to the database appears below, so a forward declaration is enough and includers
// do not pull in its header.
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

enum class BattlefieldPathCoordinateSpace : int32_t {
    LegacyNormalized = 0,
    LaneNormalized = 1,
};

enum class BattlefieldPathOrientationPolicy : int32_t {
    None = 0,
    // Authored for the bottom lane; a Top lane shows it mirrored vertically.
    CanonicalBottomVerticalMirror = 1,
};

// Bit flags.
enum class BattlefieldPathWaypointFlags : int32_t {
    // Each role has its own bit, so roles combine without clashing: Goal | Terminal is 4 | 8 = 12.
    // A new role needs the next unused power of two.
    None = 0,
    Spawn = 1,
    Corner = 2,
    Goal = 4,
    Terminal = 8,
};

// A scoped enum has no built-in bit operators, so both operators go through int32_t and cast back.
constexpr BattlefieldPathWaypointFlags operator|(BattlefieldPathWaypointFlags a, BattlefieldPathWaypointFlags b) {
    return static_cast<BattlefieldPathWaypointFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// To test for a role, compare the result with None: flags of 3 (Spawn | Corner) masked with Corner
// give 2, while masked with Goal they give 0, which is None.
constexpr BattlefieldPathWaypointFlags operator&(BattlefieldPathWaypointFlags a, BattlefieldPathWaypointFlags b) {
    return static_cast<BattlefieldPathWaypointFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

enum class BattlefieldPathSegmentType : int32_t {
    Straight = 0,
};

struct BattlefieldPathWaypointMetadata {
    std::string waypointId;
    // A path stores positions both here and in normalizedWaypoints. They are separate copies, so
    // moving a point in one place leaves the other unchanged.
    Platform::Vector2 normalizedPosition;
    BattlefieldPathWaypointFlags flags = BattlefieldPathWaypointFlags::None;

    // Declaring the other constructor removes the implicit default one, and FromJson needs an
    // existing object to fill.
    BattlefieldPathWaypointMetadata() = default;
    BattlefieldPathWaypointMetadata(std::string_view id, Platform::Vector2 position,
                                    BattlefieldPathWaypointFlags waypointFlags);

    const std::string& WaypointId() const { return waypointId; }
    Platform::Vector2 NormalizedPosition() const { return normalizedPosition; }
    BattlefieldPathWaypointFlags Flags() const { return flags; }
};

struct BattlefieldPathSegmentMetadata {
    std::string segmentId;
    int32_t order = 0;
    // Both ends are waypoint ids, not list positions, so this record alone cannot tell whether the
    // waypoints exist.
    std::string fromWaypointId;
    std::string toWaypointId;
    BattlefieldPathSegmentType segmentType = BattlefieldPathSegmentType::Straight;
    bool terminal = false;
    float gameplayWidth = 0.0f;

    BattlefieldPathSegmentMetadata() = default;
    // Parameters follow the field order. The ids share one type, so swapping fromId and toId still
    // compiles and silently reverses the segment.
    BattlefieldPathSegmentMetadata(std::string_view id, int32_t segmentOrder, std::string_view fromId,
                                   std::string_view toId, BattlefieldPathSegmentType type, bool isTerminal,
                                   float width);

    const std::string& SegmentId() const { return segmentId; }
    int32_t Order() const { return order; }
    const std::string& FromWaypointId() const { return fromWaypointId; }
    const std::string& ToWaypointId() const { return toWaypointId; }
    BattlefieldPathSegmentType SegmentType() const { return segmentType; }
    bool Terminal() const { return terminal; }
    float GameplayWidth() const { return gameplayWidth; }
};

struct BattlefieldPathSpawnMetadata {
    std::string spawnGateId;
    std::string waypointId;
    Platform::Vector2 facing;
    float queueSpacing = 0.0f;

    BattlefieldPathSpawnMetadata() = default;
    BattlefieldPathSpawnMetadata(std::string_view gateId, std::string_view referenceWaypointId,
                                 Platform::Vector2 spawnFacing, float spacing);

    const std::string& SpawnGateId() const { return spawnGateId; }
    const std::string& WaypointId() const { return waypointId; }
    Platform::Vector2 Facing() const { return facing; }
    float QueueSpacing() const { return queueSpacing; }
};

// Ties the goal gate to the path twice, through a waypoint id and through a segment id. Renaming
// either of those has to be carried over here as well.
struct BattlefieldPathGoalMetadata {
    std::string goalGateId;
    std::string waypointId;
    std::string terminalSegmentId;
    Platform::Vector2 center;
    Platform::Vector2 normal;
    float halfWidth = 0.0f;
    float epsilon = 0.0f;

    BattlefieldPathGoalMetadata() = default;
    // The centre and the normal have the same type, as do the two trailing floats, so the compiler
    // does not catch swapped arguments.
    BattlefieldPathGoalMetadata(std::string_view gateId, std::string_view referenceWaypointId,
                                std::string_view segmentId, Platform::Vector2 gateCenter, Platform::Vector2 gateNormal,
                                float gateHalfWidth, float gateEpsilon);

    const std::string& GoalGateId() const { return goalGateId; }
    const std::string& WaypointId() const { return waypointId; }
    const std::string& TerminalSegmentId() const { return terminalSegmentId; }
    Platform::Vector2 Center() const { return center; }
    Platform::Vector2 Normal() const { return normal; }
    float HalfWidth() const { return halfWidth; }
    float Epsilon() const { return epsilon; }
};

// The overloads are told apart by the type of value, and each fills an object that the caller
// already owns.
void FromJson(const Platform::Json::json& j, BattlefieldPathWaypointMetadata& value);
void FromJson(const Platform::Json::json& j, BattlefieldPathSegmentMetadata& value);
void FromJson(const Platform::Json::json& j, BattlefieldPathSpawnMetadata& value);
void FromJson(const Platform::Json::json& j, BattlefieldPathGoalMetadata& value);

// The route monsters walk on a lane: a polyline in normalized lane space (x right, y up, 0..1),
// optionally typed (version 2) with waypoint and segment metadata and spawn and goal gates.
// Metadata entries and gates may be absent, which validation reports.
class BattlefieldPathDefinition {
public:
    static constexpr std::string_view AssetType = "BattlefieldPathDefinition";

    static constexpr std::string_view PvpDualLanePathId = "path_pvp_dual_lane_01";
    static constexpr int32_t PvpDualLanePathVersion = 2;
    // Sum of the three legs between the points below: 0.76 up, 0.88 across and 0.76 down. Moving a
    // point makes this constant and both corner constants stale.
    static constexpr float PvpTotalLength = 2.4f;
    // Progress along the path is an integer where this value stands for the full length, so one
    // unit is a ten-thousandth of the path.
    static constexpr int64_t ProgressFixedScale = 10000;
    // The first corner lies after 0.76 of 2.4, which is 0.31667 and rounds to 3167.
    static constexpr int64_t PvpCornerOneProgressFixed = 3167;
    // The second corner lies after 0.76 + 0.88 = 1.64 of 2.4, which is 0.68333 and rounds to 6833.
    // The two corners sum to 10000 because the first and last legs are equally long.
    static constexpr int64_t PvpCornerTwoProgressFixed = 6833;
    static constexpr int64_t PvpGoalHalfWidthFixed = 600;
    static constexpr int64_t PvpGoalEpsilonFixed = 1;

    // With y pointing up, the route starts at the bottom left, climbs, crosses to the right and
    // comes down at the bottom right.
    static constexpr Platform::Vector2 PvpP0{0.06f, 0.12f};
    static constexpr Platform::Vector2 PvpP1{0.06f, 0.88f};
    static constexpr Platform::Vector2 PvpP2{0.94f, 0.88f};
    static constexpr Platform::Vector2 PvpP3{0.94f, 0.12f};

    // Serialized fields, in asset order.
    std::string id;
    // The defaults of this field and the next two together describe a legacy path, so a new object
    // is untyped until it is filled.
    int32_t pathVersion = 1;
    BattlefieldPathCoordinateSpace coordinateSpace = BattlefieldPathCoordinateSpace::LegacyNormalized;
    BattlefieldPathOrientationPolicy orientationPolicy = BattlefieldPathOrientationPolicy::None;
    std::vector<Platform::Vector2> normalizedWaypoints;
    // A non-empty list can still hold empty entries, so test each optional before reading it. The
    // same goes for segmentMetadata.
    std::vector<std::optional<BattlefieldPathWaypointMetadata>> waypointMetadata;
    std::vector<std::optional<BattlefieldPathSegmentMetadata>> segmentMetadata;
    float totalLength = 0.0f;
    std::optional<BattlefieldPathSpawnMetadata> spawn;
    std::optional<BattlefieldPathGoalMetadata> goal;

    const std::string& Id() const { return id; }
    // Anything below 2 reads as version 1, so stored values of 0 or -3 both give 1. The raw field
    // keeps what was loaded.
    int32_t PathVersion() const { return pathVersion < 2 ? 1 : pathVersion; }
    BattlefieldPathCoordinateSpace CoordinateSpace() const { return coordinateSpace; }
    BattlefieldPathOrientationPolicy OrientationPolicy() const { return orientationPolicy; }
    const std::vector<Platform::Vector2>& NormalizedWaypoints() const { return normalizedWaypoints; }
    const std::vector<std::optional<BattlefieldPathWaypointMetadata>>& WaypointMetadata() const {
        return waypointMetadata;
    }
    const std::vector<std::optional<BattlefieldPathSegmentMetadata>>& SegmentMetadata() const {
        return segmentMetadata;
    }
    // Returns the stored length as it stands; it is not recomputed when the waypoints change.
    float DeclaredTotalLength() const { return totalLength; }
    const std::optional<BattlefieldPathSpawnMetadata>& Spawn() const { return spawn; }
    const std::optional<BattlefieldPathGoalMetadata>& Goal() const { return goal; }

    // Looks only at whether the lists are empty, not at their entries. A path can therefore report
    // PathVersion() 2 and still be untyped here, for example when segmentMetadata is empty.
    bool IsTypedV2() const { return pathVersion >= 2 && !waypointMetadata.empty() && !segmentMetadata.empty(); }

    // Authoring: a legacy (untyped) path over a copy of the waypoints.
    void Configure(std::string_view pathId, const std::vector<Platform::Vector2>& waypoints);
    // Authoring: the canonical PvP dual-lane path.
    void ConfigurePvpDualLaneV2();

    bool Validate(std::string& error) const;
    bool ValidatePvpDualLaneV2(std::string& error) const;
    // The canonical check without building a message: allocation-free, for per-query use.
    bool IsValidPvpDualLaneV2() const;

    static float CalculateLength(const std::vector<Platform::Vector2>& points);

    // The four expected tables describe one chain: four waypoints with their ids and flags, and
    // three segments, one fewer than the points they join. Changing the route means keeping them
    // in step.
    static const std::array<Platform::Vector2, 4>& ExpectedPoints();
    static const std::array<std::string_view, 4>& ExpectedIds();
    static const std::array<BattlefieldPathWaypointFlags, 4>& ExpectedFlags();
    static const std::array<std::string_view, 3>& ExpectedSegments();

    static std::shared_ptr<BattlefieldPathDefinition> FromAsset(const Platform::Json::json& j,
                                                                Platform::AssetDatabase& db, std::string_view path);

private:
    // Each check writes its message only when error is given.
    bool ValidateCore(std::string* error) const;
    bool ValidatePvpCore(std::string* error) const;
    bool HasDuplicateIds() const;
    static bool IsNormalized(Platform::Vector2 point);
    static bool Approximately(Platform::Vector2 a, Platform::Vector2 b);
    static bool Approximately(float a, float b);
};

} // namespace Pelloran::Core::Maps
