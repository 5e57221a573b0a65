#pragma once

#include "core/records/lane_snapshot.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace Pelloran::Platform::Canvas {
class Node;
}

namespace Pelloran::Screens::Battle {

class PvpArenaScene;
class BattleLaneView;

// What the arena shows only once the authority confirms it: the flight and tap of an accepted merge, the
// summon sound of an accepted summon, and the boss casts seen between two lane snapshots. The controls add
// what they submitted; the controller presents on every accepted frame. Main thread only.
class PvpArenaCommandPresentations {
public:
    // A merge waiting for its answer; points are in the arena root's local space.
    struct PendingMergePresentation {
        Platform::Vector2 Source;
        Platform::Vector2 Target;
        Platform::Color Color;
        int32_t ResultRank = 0;
        bool Taiji = false;
    };

    enum class MergeOutcome { Unknown, Accepted, Rejected };

    // What a boss cast asks of a lane view: the world point of a path progress, and a board slot's
    // impact centre and cell size in a viewport's local space.
    struct LaneGeometry {
        std::function<bool(int64_t pathProgressFixed, Platform::Vector2& world)> PathWorldPosition;
        std::function<bool(int32_t slot, const Platform::Canvas::Node* viewport, Platform::Vector2& centre,
                           float& size)>
            SlotImpactGeometry;
    };

    // Both waiting sets hold at most this many; the smallest sequence goes first.
    static constexpr std::size_t MaxPendingSummonSounds = 32;
    static constexpr std::size_t MaxPendingMergePresentations = 32;
    // Match seconds after which an answer that never came is given up (an event window can drop it).
    static constexpr float PendingAnswerTimeoutSeconds = 5.0f;
    // A cast first seen later than this after it happened shows nothing.
    static constexpr float FreshCastSeconds = 0.9f;

    explicit PvpArenaCommandPresentations(PvpArenaScene& scene);

    // Called by the controls right after the authority took the command (positive sequences only).
    void AddSummonSound(int64_t sequence);
    void AddMergePresentation(int64_t sequence, const PendingMergePresentation& presentation);

    // Called by the controller for each lane with a previous snapshot, after the lane view was bound.
    void PresentBossCasts(BattleLaneView& lane, const Core::Records::LaneSnapshot& prior,
                          const Core::Records::LaneSnapshot& current);
    void PresentBossCasts(const LaneGeometry& lane, const Core::Records::LaneSnapshot& prior,
                          const Core::Records::LaneSnapshot& current);
    // Called by the controller on every accepted frame, merges first; a null frame does nothing.
    void SyncMergePresentations(const Core::Records::MatchSnapshot* value);
    void SyncCommandSounds(const Core::Records::MatchSnapshot* value);

    // Drops everything waiting (the arena is going away).
    void Clear();

    // The last "Merge" event of this player and sequence decides; none yet is Unknown.
    static MergeOutcome ResolveAuthoritativeMergeOutcome(const Core::Records::MatchSnapshot* value,
                                                         std::string_view playerId, int64_t sequence);

    const std::map<int64_t, PendingMergePresentation>& PendingMerges() const { return pendingMergePresentations; }
    const std::set<int64_t>& PendingSummonSounds() const { return pendingSummonSounds; }

private:
    // Match seconds of the frame on screen when a command was added; unknown before the first frame.
    struct Stamp {
        float Seconds = 0.0f;
        bool Known = false;
    };

    Stamp Now() const;
    // Stamps what had no frame yet and answers whether the wait is over.
    static bool Expired(Stamp& stamp, const Core::Records::MatchSnapshot& value);
    bool ToRoot(Platform::Vector2 world, Platform::Vector2& local) const;

    PvpArenaScene& scene;
    std::map<int64_t, PendingMergePresentation> pendingMergePresentations;
    std::vector<int64_t> completedMergeSequences;
    std::set<int64_t> pendingSummonSounds;
    std::vector<int64_t> completedSoundCommands;
    std::map<int64_t, Stamp> mergeStamps;
    std::map<int64_t, Stamp> soundStamps;
};

} // namespace Pelloran::Screens::Battle
