#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"

namespace Pelloran::Core::Battle {
class EnemyDefinition;
}
namespace Pelloran::Core::Maps {
class BattleMapInstance;
}
namespace Pelloran::Core::Records {
struct MatchSnapshot;
}

namespace Pelloran::Shell {
class IAreaContext;
class ICaptureHost;
} // namespace Pelloran::Shell

namespace Pelloran::Shell::Preview {

struct PreviewCaptureHost;

// The PvP evidence capture (route "pvp"). It plays a fixed local Versus match, steps the authority
// itself until the wanted situation is in its snapshot, shows exactly that snapshot and captures only
// once the arena shows it. After the match has started every failure logs one FAILED line and quits
// with code 2.
class PvpEvidenceCapture final {
public:
    static constexpr std::string_view PvpEvidenceStateSwitch = "-previewPvpEvidenceState";
    static constexpr std::string_view PvpEvidenceBoardTargetSwitch = "-previewPvpEvidenceBoardTarget";
    static constexpr double PvpEvidenceTransitionSettleSeconds = 0.85;
    static constexpr int64_t PvpVerticalEvidenceMinimumProgressFixed = 850;
    static constexpr int64_t PvpVerticalEvidenceMaximumProgressFixed = 2667;
    static constexpr int64_t PvpCornerEvidenceMinimumProgressFixed = 3167;
    static constexpr int64_t PvpCornerEvidenceMaximumProgressFixed = 3367;
    static constexpr int32_t PvpEvidenceMaximumBoardTarget = 15;

    // The hit one lane's damage number must show for "multi-damage".
    struct PvpDamageEvidenceKey {
        std::string PlayerId;
        int64_t Sequence = 0;
        int32_t TargetRuntimeId = 0;
        std::string ExpectedText;
        bool Killed = false;
        int64_t EventProgressFixed = 0;
        // The event's progress for a kill, else the live enemy's.
        int64_t AnchorProgressFixed = 0;
        std::string ToEvidenceString() const;
    };
    using PvpEnemyDefinitionList = std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>>;

    PvpEvidenceCapture(ICaptureHost& host, IAreaContext& context) : host_(host), context_(context) {}
    PvpEvidenceCapture(const PvpEvidenceCapture&) = delete;
    PvpEvidenceCapture& operator=(const PvpEvidenceCapture&) = delete;

    // Reads the switches and starts the harness; a refused state or board target logs its error and
    // starts nothing.
    void StartPvpEvidenceCapture(std::shared_ptr<PreviewCaptureHost> host, std::string path);
    // The running harness ends with the host.
    void Stop() { alive_.reset(); }

    // Set only while the harness runs; the battle road plays the evidence match while the state is set.
    const std::string& EvidenceState() const { return evidenceState_; }
    int32_t BoardTarget() const { return boardTarget_; }
    // While set, the frame loop leaves the arena to the harness.
    bool OwnsArenaUpdate() const { return ownsArenaUpdate_; }
    int32_t SummonSuccessCount() const { return summonSuccessCount_; }
    const std::string& FailureDetail() const { return failureDetail_; }

    static bool TryResolvePvpEvidenceBoardTarget(std::string_view state, const std::optional<std::string>& rawValue,
                                                 int32_t& target);
    static bool IsAcceptedPvpEvidenceSummon(const Core::Records::MatchSnapshot* before,
                                            const Core::Records::MatchSnapshot* after, std::string_view playerId,
                                            int64_t commandSequence);
    static bool CanSubmitPvpEvidenceSummonTowardTarget(const Core::Records::MatchSnapshot* snapshot,
                                                       std::string_view playerId, int32_t target);
    static bool HasReachedPvpEvidenceBoardTarget(const Core::Records::MatchSnapshot* snapshot,
                                                 std::string_view playerId, int32_t target);
    static bool HasPvpEvidenceShapingCandidate(const Core::Records::MatchSnapshot* snapshot,
                                               int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                               int64_t minimumProgressFixed, int64_t maximumProgressFixed);
    // False with the error word of the first rule the schedule snapshot breaks.
    static bool TryValidatePvpDamageScheduleSnapshot(const Core::Records::MatchSnapshot* baseline,
                                                     const Core::Records::MatchSnapshot* snapshot,
                                                     const Core::Maps::BattleMapInstance* map,
                                                     const PvpEnemyDefinitionList* enemyDefinitions,
                                                     std::string_view localPlayerId, int32_t boardTarget,
                                                     int32_t successCount, bool requireFinalState, std::string& error);
    static bool TrySelectPvpDamageEvidence(const Core::Records::MatchSnapshot& snapshot,
                                           std::vector<PvpDamageEvidenceKey>& keys);
    // The fixed authority steps of "multi-damage": 0.02 s, 5 s, then 0.1 s thirty times.
    static std::vector<float> PvpDamageEvidenceSchedule();

private:
    Platform::Routine CapturePvpPreview(std::shared_ptr<PreviewCaptureHost> host, std::string path, std::string state);
    bool HasReadyPvpEvidenceGeometry() const;
    bool SeedPvpEvidenceBoard(int32_t count);
    bool TrySubmitPvpEvidenceSummon();
    bool TryPreparePvpEvidenceState(std::string_view state, std::optional<Core::Records::MatchSnapshot>& prepared,
                                    std::vector<PvpDamageEvidenceKey>& keys);
    std::string DescribePvpEvidenceSnapshot(const Core::Records::MatchSnapshot* snapshot) const;

    ICaptureHost& host_;
    IAreaContext& context_;
    std::string evidenceState_;
    int32_t boardTarget_ = 0;
    bool ownsArenaUpdate_ = false;
    int32_t summonSuccessCount_ = 0;
    std::string failureDetail_;
    // Held while the host stands; the harness's routine ends with it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Pelloran::Shell::Preview
