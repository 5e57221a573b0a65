/*
 * Builds lane paths from code or JSON and checks them at two levels. Configure makes a plain list
 * of waypoints, ConfigurePvpDualLaneV2 writes the full canonical PvP path, and FromAsset copies in
 * what the JSON holds without judging it. ValidateCore tests any path and looks at metadata only
 * if the path is typed; ValidatePvpCore runs it first and then compares every canonical part with
 * fixed values. The public validators are thin wrappers that differ in whether a message is
 * wanted. The canonical values stand both in the builder and in the checks, so the two must change
 * together.
 */
#include "core/maps/battlefield_path_definition.h"

#include <cmath>
#include <set>

#include "core/maps/maps_json.h"
#include "platform/assets/asset_database.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Vector2;
using Platform::Json::json;
using Platform::Json::Read;

namespace {

// Square of 1e-6, because it is compared with squared distances: points up to 1e-6 apart count as
// equal.
constexpr float SquaredTolerance = 1e-12f;

// A null pointer means the caller wants just the verdict, as in IsValidPvpDualLaneV2().
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Two missing entries count as duplicates of each other, but a single one does not, so callers
// still have to test each entry. Both branches follow this rule, whatever the size of the list.
template <class Entry, class IdOf>
bool ListHasDuplicates(const std::vector<std::optional<Entry>>& entries, IdOf idOf) {
    // Small lists (the common case) are compared pairwise so that validation allocates nothing.
    if (entries.size() <= 12) {
        for (size_t i = 0; i < entries.size(); ++i) {
            for (size_t k = i + 1; k < entries.size(); ++k) {
                const auto& a = entries[i];
                const auto& b = entries[k];
                if (!a.has_value() && !b.has_value()) return true;
                if (a.has_value() && b.has_value() && idOf(*a) == idOf(*b)) return true;
            }
        }
        return false;
    }
    // The set drops repeated ids, and all missing entries together count as one. For 13 entries,
    // 12 distinct ids and one missing add up to 13 and pass; 11 distinct ids and two missing add
    // up to 12 and are reported.
    std::set<std::string> distinct;
    size_t nullCount = 0;
    for (const auto& entry : entries) {
        if (entry.has_value()) {
            distinct.insert(idOf(*entry));
        } else {
            ++nullCount;
        }
    }
    return distinct.size() + (nullCount > 0 ? 1 : 0) != entries.size();
}

} // namespace

// Like the other metadata constructors, trims its ids. The FromJson overloads below do no trimming
// of their own, and validation compares ids exactly.
BattlefieldPathWaypointMetadata::BattlefieldPathWaypointMetadata(std::string_view waypointIdValue, Vector2 position,
                                                                 BattlefieldPathWaypointFlags waypointFlags)
    : waypointId(Platform::Text::Trim(waypointIdValue)), normalizedPosition(position), flags(waypointFlags) {}

BattlefieldPathSegmentMetadata::BattlefieldPathSegmentMetadata(std::string_view idValue, int32_t segmentOrder,
                                                               std::string_view fromId, std::string_view toId,
                                                               BattlefieldPathSegmentType type, bool isTerminal,
                                                               float width)
    : segmentId(Platform::Text::Trim(idValue)), order(segmentOrder), fromWaypointId(Platform::Text::Trim(fromId)),
      toWaypointId(Platform::Text::Trim(toId)), segmentType(type), terminal(isTerminal), gameplayWidth(width) {}

BattlefieldPathSpawnMetadata::BattlefieldPathSpawnMetadata(std::string_view gateId,
                                                           std::string_view referenceWaypointId, Vector2 spawnFacing,
                                                           float spacing)
    : spawnGateId(Platform::Text::Trim(gateId)), waypointId(Platform::Text::Trim(referenceWaypointId)),
      facing(spawnFacing), queueSpacing(spacing) {}

BattlefieldPathGoalMetadata::BattlefieldPathGoalMetadata(std::string_view gateId, std::string_view referenceWaypointId,
                                                         std::string_view segmentId, Vector2 gateCenter,
                                                         Vector2 gateNormal, float gateHalfWidth, float gateEpsilon)
    : goalGateId(Platform::Text::Trim(gateId)), waypointId(Platform::Text::Trim(referenceWaypointId)),
      terminalSegmentId(Platform::Text::Trim(segmentId)), center(gateCenter), normal(gateNormal),
      halfWidth(gateHalfWidth), epsilon(gateEpsilon) {}

void FromJson(const json& j, BattlefieldPathWaypointMetadata& value) {
    Read(j, "waypointId", value.waypointId);
    Platform::Json::Read(j, "normalizedPosition", value.normalizedPosition);
    Read(j, "flags", value.flags);
}

void FromJson(const json& j, BattlefieldPathSegmentMetadata& value) {
    Read(j, "segmentId", value.segmentId);
    Read(j, "order", value.order);
    Read(j, "fromWaypointId", value.fromWaypointId);
    Read(j, "toWaypointId", value.toWaypointId);
    Read(j, "segmentType", value.segmentType);
    Read(j, "terminal", value.terminal);
    Read(j, "gameplayWidth", value.gameplayWidth);
}

void FromJson(const json& j, BattlefieldPathSpawnMetadata& value) {
    Read(j, "spawnGateId", value.spawnGateId);
    Read(j, "waypointId", value.waypointId);
    Platform::Json::Read(j, "facing", value.facing);
    Read(j, "queueSpacing", value.queueSpacing);
}

void FromJson(const json& j, BattlefieldPathGoalMetadata& value) {
    Read(j, "goalGateId", value.goalGateId);
    Read(j, "waypointId", value.waypointId);
    Read(j, "terminalSegmentId", value.terminalSegmentId);
    Platform::Json::Read(j, "center", value.center);
    Platform::Json::Read(j, "normal", value.normal);
    Read(j, "halfWidth", value.halfWidth);
    Read(j, "epsilon", value.epsilon);
}

// Nothing is derived or checked here. In particular totalLength is the number declared in the
// asset, and Validate compares it with the waypoints if the path is typed.
std::shared_ptr<BattlefieldPathDefinition> BattlefieldPathDefinition::FromAsset(const json& j, Platform::AssetDatabase&,
                                                                                std::string_view) {
    auto path = std::make_shared<BattlefieldPathDefinition>();
    Read(j, "id", path->id);
    Read(j, "pathVersion", path->pathVersion);
    Read(j, "coordinateSpace", path->coordinateSpace);
    Read(j, "orientationPolicy", path->orientationPolicy);
    Platform::Json::Read(j, "normalizedWaypoints", path->normalizedWaypoints);
    Read(j, "waypointMetadata", path->waypointMetadata);
    Read(j, "segmentMetadata", path->segmentMetadata);
    Read(j, "totalLength", path->totalLength);
    Read(j, "spawn", path->spawn);
    Read(j, "goal", path->goal);
    return path;
}

// Built once on first use and returned by reference, so repeated validation does not rebuild it.
// The four lists of expected values are matched by index with the waypoints or segments.
const std::array<Vector2, 4>& BattlefieldPathDefinition::ExpectedPoints() {
    static const std::array<Vector2, 4> points{PvpP0, PvpP1, PvpP2, PvpP3};
    return points;
}

const std::array<std::string_view, 4>& BattlefieldPathDefinition::ExpectedIds() {
    static const std::array<std::string_view, 4> ids{"p0_spawn", "p1_corner", "p2_goal_approach", "p3_goal"};
    return ids;
}

// The last waypoint carries two flags combined. The check is for equality, so an extra flag fails
// just as a missing one does.
const std::array<BattlefieldPathWaypointFlags, 4>& BattlefieldPathDefinition::ExpectedFlags() {
    static const std::array<BattlefieldPathWaypointFlags, 4> flags{
        BattlefieldPathWaypointFlags::Spawn, BattlefieldPathWaypointFlags::Corner, BattlefieldPathWaypointFlags::Corner,
        BattlefieldPathWaypointFlags::Goal | BattlefieldPathWaypointFlags::Terminal};
    return flags;
}

const std::array<std::string_view, 3>& BattlefieldPathDefinition::ExpectedSegments() {
    static const std::array<std::string_view, 3> segments{"segment_00", "segment_01", "segment_02"};
    return segments;
}

// Turns the object into a plain version 1 path. The metadata, spawn and goal are cleared so that
// nothing from an earlier typed setup remains. The waypoints are not checked here.
void BattlefieldPathDefinition::Configure(std::string_view pathId, const std::vector<Vector2>& waypoints) {
    id = Platform::Text::Trim(pathId);
    orientationPolicy = BattlefieldPathOrientationPolicy::None;
    pathVersion = 1;
    coordinateSpace = BattlefieldPathCoordinateSpace::LegacyNormalized;
    normalizedWaypoints = waypoints;
    waypointMetadata.clear();
    segmentMetadata.clear();
    // Computed from the waypoints just stored, so it must follow their assignment.
    totalLength = CalculateLength(normalizedWaypoints);
    spawn.reset();
    goal.reset();
}

// Overwrites every field, so it can be called on an object in any state. The result is meant to
// match ValidatePvpCore field by field, and a new width, id or facing here is refused there until
// its expected value changes too.
void BattlefieldPathDefinition::ConfigurePvpDualLaneV2() {
    using Flags = BattlefieldPathWaypointFlags;
    id = std::string(PvpDualLanePathId);
    pathVersion = PvpDualLanePathVersion;
    coordinateSpace = BattlefieldPathCoordinateSpace::LaneNormalized;
    orientationPolicy = BattlefieldPathOrientationPolicy::CanonicalBottomVerticalMirror;
    normalizedWaypoints = {PvpP0, PvpP1, PvpP2, PvpP3};
    // Positions repeat the constants used for normalizedWaypoints, since ValidateCore compares the
    // two lists index by index.
    waypointMetadata = {
        BattlefieldPathWaypointMetadata("p0_spawn", PvpP0, Flags::Spawn),
        BattlefieldPathWaypointMetadata("p1_corner", PvpP1, Flags::Corner),
        BattlefieldPathWaypointMetadata("p2_goal_approach", PvpP2, Flags::Corner),
        BattlefieldPathWaypointMetadata("p3_goal", PvpP3, Flags::Goal | Flags::Terminal),
    };
    // Each segment starts at the waypoint where the one before it ends, and its order equals its
    // index. Only the last one is terminal.
    segmentMetadata = {
        BattlefieldPathSegmentMetadata("segment_00", 0, "p0_spawn", "p1_corner", BattlefieldPathSegmentType::Straight,
                                       false, 0.06f),
        BattlefieldPathSegmentMetadata("segment_01", 1, "p1_corner", "p2_goal_approach",
                                       BattlefieldPathSegmentType::Straight, false, 0.06f),
        BattlefieldPathSegmentMetadata("segment_02", 2, "p2_goal_approach", "p3_goal",
                                       BattlefieldPathSegmentType::Straight, true, 0.06f),
    };
    // A declared constant, not a sum. ValidateCore still compares it with the measured length, so
    // moving a point means changing this constant as well.
    totalLength = PvpTotalLength;
    // The facing has positive y, so units start out towards larger y in the unmirrored lane.
    spawn = BattlefieldPathSpawnMetadata("spawn_left", "p0_spawn", Vector2(0.0f, 1.0f), 0.045f);
    // The normal has negative y, matching the Bottom lane, which walks downward into its gate. The
    // centre is the last waypoint itself.
    goal =
        BattlefieldPathGoalMetadata("goal_right", "p3_goal", "segment_02", PvpP3, Vector2(0.0f, -1.0f), 0.06f, 0.0001f);
}

// Sums straight distances between neighbours: (0, 0), (0.3, 0.4), (0.3, 0.9) gives 0.5 + 0.5 = 1.
// An empty list or a single point has length 0.
float BattlefieldPathDefinition::CalculateLength(const std::vector<Vector2>& points) {
    if (points.size() < 2) return 0.0f;
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        length += Vector2::Distance(points[i - 1], points[i]);
    }
    return length;
}

bool BattlefieldPathDefinition::IsNormalized(Vector2 point) {
    // Written so that a NaN coordinate is outside.
    return point.x >= 0.0f && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f;
}

bool BattlefieldPathDefinition::Approximately(Vector2 a, Vector2 b) {
    // Compares squares and so needs no root. A NaN coordinate makes the comparison false, and the
    // points count as different.
    return Vector2::SqrDistance(a, b) <= SquaredTolerance;
}

// The tolerance is absolute, not scaled to the values, which suits coordinates and widths between
// 0 and 1.
bool BattlefieldPathDefinition::Approximately(float a, float b) { return std::fabs(a - b) <= 1e-6f; }

// Waypoint ids and segment ids are compared within their own list, so a waypoint and a segment may
// share an id.
bool BattlefieldPathDefinition::HasDuplicateIds() const {
    return ListHasDuplicates(
               waypointMetadata,
               [](const BattlefieldPathWaypointMetadata& m) -> const std::string& { return m.waypointId; }) ||
           ListHasDuplicates(segmentMetadata,
                             [](const BattlefieldPathSegmentMetadata& m) -> const std::string& { return m.segmentId; });
}

bool BattlefieldPathDefinition::Validate(std::string& error) const {
    // Cleared first, so after success the caller finds an empty message and not one from an
    // earlier call.
    error.clear();
    return ValidateCore(&error);
}

bool BattlefieldPathDefinition::ValidatePvpDualLaneV2(std::string& error) const {
    error.clear();
    return ValidatePvpCore(&error);
}

// Runs the full PvP check on the current fields and keeps no result, so a later change to the path
// shows at the next call.
bool BattlefieldPathDefinition::IsValidPvpDualLaneV2() const { return ValidatePvpCore(nullptr); }

// The checks build on each other: counts are settled before entries are indexed, and entries are
// known to exist before they are read. Keep that order when adding a check. The first failure sets
// the message and ends the run.
bool BattlefieldPathDefinition::ValidateCore(std::string* error) const {
    const std::string& pathId = Id();
    if (Platform::Text::IsNullOrWhiteSpace(pathId)) {
        SetError(error, "Path id is required.");
        return false;
    }
    if (normalizedWaypoints.size() < 2) {
        SetError(error, "Path '" + pathId + "' requires at least two waypoints.");
        return false;
    }
    for (const Vector2& point : normalizedWaypoints) {
        if (!IsNormalized(point)) {
            SetError(error, "Path '" + pathId + "' contains a waypoint outside normalized space.");
            return false;
        }
    }
    // An untyped path is done here. Its metadata, declared length, spawn and goal have not been
    // looked at, even if they are present.
    if (!IsTypedV2()) return true;

    if (coordinateSpace != BattlefieldPathCoordinateSpace::LaneNormalized) {
        SetError(error, "Typed path '" + pathId + "' must use LaneNormalized coordinates.");
        return false;
    }
    // Four waypoints need four waypoint entries and three segment entries. The loops below index
    // these lists by each other's size and would run past the end without this.
    if (waypointMetadata.size() != normalizedWaypoints.size() ||
        waypointMetadata.size() != segmentMetadata.size() + 1) {
        SetError(error, "Typed path '" + pathId + "' metadata does not match its waypoint/segment count.");
        return false;
    }
    // Finds repeated ids and two or more missing entries in one list; a single missing entry is
    // left to the loops below.
    if (HasDuplicateIds()) {
        SetError(error, "Typed path '" + pathId + "' contains duplicate or null metadata ids.");
        return false;
    }
    for (size_t i = 0; i < waypointMetadata.size(); ++i) {
        const auto& entry = waypointMetadata[i];
        // After this loop every waypoint entry is known to be present, which the segment loop
        // relies on when it reads waypoint ids without testing them.
        if (!entry.has_value() || !Approximately(entry->normalizedPosition, normalizedWaypoints[i])) {
            SetError(error,
                     "Typed path '" + pathId + "' waypoint metadata diverges at index " + std::to_string(i) + ".");
            return false;
        }
    }
    for (size_t i = 0; i < segmentMetadata.size(); ++i) {
        const auto& segment = segmentMetadata[i];
        // Presence is tested first so that the other conditions never read a missing segment.
        // Matching ids at i and i + 1 make the segments one unbroken chain through the waypoints,
        // in list order.
        const bool valid = segment.has_value() && segment->order == static_cast<int64_t>(i) &&
                           segment->segmentType == BattlefieldPathSegmentType::Straight &&
                           segment->gameplayWidth > 0.0f &&
                           segment->fromWaypointId == waypointMetadata[i]->waypointId &&
                           segment->toWaypointId == waypointMetadata[i + 1]->waypointId;
        if (!valid) {
            SetError(error,
                     "Typed path '" + pathId + "' segment metadata is invalid at index " + std::to_string(i) + ".");
            return false;
        }
    }
    // Negated so that a NaN length fails. The declared length must also agree with the one
    // measured from the waypoints.
    if (!(totalLength > 0.0f) || !Platform::Numbers::Approximately(totalLength, CalculateLength(normalizedWaypoints))) {
        SetError(error, "Typed path '" + pathId + "' declared total length is invalid.");
        return false;
    }
    // Only presence is checked at this level; the contents are compared in ValidatePvpCore.
    if (!spawn.has_value() || !goal.has_value()) {
        SetError(error, "Typed path '" + pathId + "' requires spawn and goal metadata.");
        return false;
    }
    return true;
}

bool BattlefieldPathDefinition::ValidatePvpCore(std::string* error) const {
    // Gives the general message for a path that is broken in itself, before any comparison with
    // the canonical one.
    if (!ValidateCore(error)) return false;

    if (id != PvpDualLanePathId || pathVersion != PvpDualLanePathVersion ||
        coordinateSpace != BattlefieldPathCoordinateSpace::LaneNormalized ||
        orientationPolicy != BattlefieldPathOrientationPolicy::CanonicalBottomVerticalMirror) {
        SetError(error, "PvP path identity, version, coordinate space or orientation policy mismatch.");
        return false;
    }
    // Must come before the loops, which read four waypoints and index three expected segment ids.
    if (normalizedWaypoints.size() != 4 || segmentMetadata.size() != 3 || !Approximately(totalLength, PvpTotalLength)) {
        SetError(error, "PvP path must contain exactly four points, three segments and total length 2.40.");
        return false;
    }
    // A path with segment metadata but no waypoint metadata is untyped and got this far without
    // its metadata being checked: a missing entry is a mismatch, never read.
    for (size_t i = 0; i < 4; ++i) {
        // The size and presence tests stand before the reads, and the chain stops at the first
        // false one. Positions may differ by the small tolerance, ids and flags not at all.
        const bool matches = Approximately(normalizedWaypoints[i], ExpectedPoints()[i]) &&
                             i < waypointMetadata.size() && waypointMetadata[i].has_value() &&
                             waypointMetadata[i]->waypointId == ExpectedIds()[i] &&
                             waypointMetadata[i]->flags == ExpectedFlags()[i];
        if (!matches) {
            SetError(error, "PvP waypoint " + std::to_string(i) + " does not match the canonical definition.");
            return false;
        }
    }
    for (size_t k = 0; k < segmentMetadata.size(); ++k) {
        const auto& segment = segmentMetadata[k];
        // The flag must equal (k == 2), so a terminal flag on segment 0 or 1 fails, and so does
        // its absence on segment 2.
        const bool matches = segment.has_value() && segment->segmentId == ExpectedSegments()[k] &&
                             Approximately(segment->gameplayWidth, 0.06f) && segment->terminal == (k == 2);
        if (!matches) {
            SetError(error, "PvP segment " + std::to_string(k) + " does not match the canonical definition.");
            return false;
        }
    }
    // Presence is tested again because ValidateCore returns early for an untyped path and may not
    // have looked at spawn or goal.
    const bool spawnMatches = spawn.has_value() && spawn->spawnGateId == "spawn_left" &&
                              spawn->waypointId == "p0_spawn" && Approximately(spawn->facing, Vector2(0.0f, 1.0f)) &&
                              Approximately(spawn->queueSpacing, 0.045f);
    // Ids must match exactly, while the centre, normal and sizes may differ by the tolerance of
    // Approximately.
    const bool goalMatches = goal.has_value() && goal->goalGateId == "goal_right" && goal->waypointId == "p3_goal" &&
                             goal->terminalSegmentId == "segment_02" && Approximately(goal->center, PvpP3) &&
                             Approximately(goal->normal, Vector2(0.0f, -1.0f)) &&
                             Approximately(goal->halfWidth, 0.06f) && Approximately(goal->epsilon, 0.0001f);
    if (!spawnMatches || !goalMatches) {
        SetError(error, "PvP spawn or goal metadata mismatch.");
        return false;
    }
    return true;
}

} // namespace Pelloran::Core::Maps
