// The capture mode's PvP evidence harness: a fixed local Versus match stepped by the capture itself until
// the wanted situation is in the authority's snapshot, shown exactly, checked on screen, then captured.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/match/pvp_match_snapshot_validator.h"
#include "core/records/match_enums.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/canvas/scene.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/road/battle_road_controller.h"
#include "shell/context/area_context.h"
#include "shell/host/capture_host.h"
#include "shell/preview/preview_capture.h"
#include "shell/preview/preview_command_line.h"
#include "shell/preview/pvp_evidence_capture.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Shell::Preview {

using Core::Records::LaneSnapshot;
using Core::Records::MatchOutcome;
using Core::Records::MatchSnapshot;

namespace {

// Names of the situations the harness can set up. The switch value is trimmed and lower-cased
// before it is compared with these, so they must stay lower case.
constexpr std::string_view VerticalState = "vertical";
constexpr std::string_view CornerState = "corner";
constexpr std::string_view MultiDamageState = "multi-damage";
constexpr std::string_view FailedLine = "PELLORAN_PVP_EVIDENCE_FAILED: ";
// End-of-frame waits the arena's layout gets to show its full set of corridors, gates and goal
// lines before the run fails.
constexpr int32_t GeometryTries = 12;
constexpr int32_t PresentationFrames = 20;
// The game time each of those frames steps the arena by, whatever the machine's frame took.
constexpr float PresentationFrameSeconds = 1.0f / 60.0f;
// 6000 steps of 0.02 seconds make 120 seconds of match time, run in a plain loop without waiting
// for frames. With the interval below, a summon is considered every 25 steps, or half a second of
// match time.
constexpr int32_t ShapingTicks = 6000;
constexpr int32_t SummonTickInterval = 25;
constexpr float ShapingStepSeconds = 0.02f;
// With 10000 as the full path, a hit qualifies between 35% and 65% of the way, well clear of both
// ends.
constexpr int64_t AnchorMinimumFixed = 3500;
constexpr int64_t AnchorMaximumFixed = 6500;
constexpr int64_t FullProgressFixed = 10000;

bool KnownState(std::string_view state) {
    return state == VerticalState || state == CornerState || state == MultiDamageState;
}

const char* OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
    case MatchOutcome::Playing: return "Playing";
    case MatchOutcome::Victory: return "Victory";
    case MatchOutcome::Defeat: return "Defeat";
    case MatchOutcome::Draw: return "Draw";
    }
    // Reached for a value outside the enum, which a cast can produce. The text goes into log lines
    // and decides nothing.
    return "Playing";
}

// The single lane of that player; none when there is none or more than one.
const LaneSnapshot* LaneOf(const MatchSnapshot& snapshot, std::string_view playerId) {
    const LaneSnapshot* found = nullptr;
    // A second match ends the search with null, so a snapshot that repeats a player id is treated
    // like one that lacks it, and callers need a single null test for both.
    for (const LaneSnapshot& lane : snapshot.Lanes) {
        if (lane.PlayerId != playerId) continue;
        if (found) return nullptr;
        found = &lane;
    }
    return found;
}

// Both marks must agree: an enemy flagged as having reached the goal is left out even if its
// terminal state still reads Active.
bool Active(const Core::Records::EnemySnapshot& enemy) {
    return !enemy.ReachedGoal && enemy.TerminalState == Core::Records::PvpEnemyTerminalState::Active;
}

int32_t BoardCapacity(const LaneSnapshot& lane) { return lane.BoardRows * lane.BoardColumns; }

int32_t BoardUnits(const LaneSnapshot& lane) { return static_cast<int32_t>(lane.Board.size()); }

std::string Invariant(double value, std::string_view pattern) { return Platform::NumberFormat::Format(value, pattern); }

// The code after these calls reads rectangles and on-screen positions within the same step, so the
// layout is rebuilt on the spot instead of being left to a later frame. A null canvas is ignored.
void ForceLayout(Platform::Canvas::Node* canvas) {
    if (canvas) canvas->GetScene().RebuildLayoutNow(*canvas);
}

// Walks depth first, parent before children. The list holds plain pointers into the tree, so it
// must be used up before a node is removed.
void CollectNames(const Platform::Canvas::Node& node, std::vector<const Platform::Canvas::Node*>& out) {
    out.push_back(&node);
    for (size_t i = 0; i < node.ChildCount(); ++i) CollectNames(node.Child(i), out);
}

// Stops the damage layers' own per-frame clock while held, so that only the harness steps them.
class HeldDamageClocks {
public:
    // Searches from the scene's roots, not from the given canvas, so damage layers outside that
    // canvas are held as well. With a null canvas nothing is held, and Advance and the destructor
    // have nothing to do.
    explicit HeldDamageClocks(const Platform::Canvas::Node* canvas) {
        if (!canvas) return;
        std::vector<Visuals::DamageNumberSystem*> found;
        const Platform::Canvas::Scene& scene = canvas->GetScene();
        for (size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i).GetComponentsInChildren(found, false);
        for (Visuals::DamageNumberSystem* layer : found) {
            // A layer that was already off is not recorded; otherwise the destructor would switch
            // on something this object had not switched off.
            if (!layer->Enabled()) continue;
            layer->SetEnabled(false);
            layers_.emplace_back(layer);
        }
    }
    // Gives the clocks back when the routine's scope ends, after a failing return as well as after
    // a capture. A layer can vanish during the frames in between, so its reference is tested
    // first.
    ~HeldDamageClocks() {
        for (const Platform::Canvas::Ref<Visuals::DamageNumberSystem>& layer : layers_)
            if (layer) layer->SetEnabled(true);
    }
    HeldDamageClocks(const HeldDamageClocks&) = delete;
    HeldDamageClocks& operator=(const HeldDamageClocks&) = delete;
    // With the layers disabled, this explicit step is what ages their numbers. The routine passes
    // the same time it gives the arena, which keeps the two together.
    void Advance(float seconds) const {
        for (const Platform::Canvas::Ref<Visuals::DamageNumberSystem>& layer : layers_)
            if (layer) layer->Advance(seconds);
    }

private:
    std::vector<Platform::Canvas::Ref<Visuals::DamageNumberSystem>> layers_;
};

} // namespace

// Player "p1", hit 12 on target 7 showing "48", not killed, struck at 4100 and now at 4300, reads
// "p1:12:7:48:active:4100:4300". The parts are not escaped, so the text is for reading in the log,
// not for parsing back.
std::string PvpEvidenceCapture::PvpDamageEvidenceKey::ToEvidenceString() const {
    return PlayerId + ":" + std::to_string(Sequence) + ":" + std::to_string(TargetRuntimeId) + ":" + ExpectedText +
           ":" + (Killed ? "event" : "active") + ":" + std::to_string(EventProgressFixed) + ":" +
           std::to_string(AnchorProgressFixed);
}

// Target is written even when the answer is false: it then holds the fallback, 1 for a known state
// and 0 otherwise. A blank value therefore succeeds for a known state, while the empty state has
// no default and needs an explicit number.
bool PvpEvidenceCapture::TryResolvePvpEvidenceBoardTarget(std::string_view state,
                                                          const std::optional<std::string>& rawValue, int32_t& target) {
    const int32_t fallback = KnownState(state) ? 1 : 0;
    target = fallback;
    const std::string raw = Platform::Text::Trim(rawValue.value_or(std::string()));
    if (raw.empty()) return fallback > 0;
    std::string_view digits = raw;
    // from_chars refuses a plus sign, so one is dropped by hand: "+3" reads as 3, while "++3",
    // "3x" and a lone "+" fail the check below.
    if (digits.front() == '+') digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return false;
    // The damage replay is validated for exactly one summon, so 1 is the sole accepted number
    // here. Target already holds it from the fallback.
    if (state == MultiDamageState) return value == 1;
    if (value < 1 || value > PvpEvidenceMaximumBoardTarget) return false;
    target = value;
    return true;
}

// Checks both switches before a routine starts. On a bad value it logs and returns with the
// members unchanged; on success it stores state and target first, because the routine reads
// boardTarget_ from the object.
void PvpEvidenceCapture::StartPvpEvidenceCapture(std::shared_ptr<PreviewCaptureHost> host, std::string path) {
    const std::vector<std::string>& args = context_.Args();
    const std::string state = Platform::Text::ToLowerInvariant(
        Platform::Text::Trim(PreviewCommandLine::Value(args, PvpEvidenceStateSwitch).value_or(std::string())));
    if (!state.empty() && !KnownState(state)) {
        Platform::Log::Error("Unknown PvP evidence state: " + state);
        return;
    }
    const std::optional<std::string> raw = PreviewCommandLine::Value(args, PvpEvidenceBoardTargetSwitch);
    int32_t target = 0;
    if (!TryResolvePvpEvidenceBoardTarget(state, raw, target)) {
        Platform::Log::Error("Invalid PvP evidence board target: " + raw.value_or(std::string()));
        return;
    }
    evidenceState_ = state;
    boardTarget_ = target;
    context_.EngineOf()->StartRoutine(CapturePvpPreview(std::move(host), std::move(path), state), alive_);
}

// Judges the arena by the node names under the road screen. Two lanes must each bring three
// corridors, a gate and a goal line, so each name has to turn up exactly twice; fewer means the
// screen is still being built, and more is refused too.
bool PvpEvidenceCapture::HasReadyPvpEvidenceGeometry() const {
    const Platform::Canvas::Node* root = context_.Road().Screen();
    if (!root) return false;
    std::vector<const Platform::Canvas::Node*> nodes;
    CollectNames(*root, nodes);
    int32_t corridors[3] = {0, 0, 0};
    int32_t gates = 0;
    int32_t goals = 0;
    for (const Platform::Canvas::Node* node : nodes) {
        const std::string& name = node->Name();
        // A fourth corridor means another path shape than the three-segment one the evidence is
        // measured on, so one such node settles the answer.
        if (name == "PathCorridor_03") return false;
        if (name == "EnemySpawnGate") ++gates;
        if (name == "EnemyGoalLine") ++goals;
        for (int32_t i = 0; i < 3; ++i) {
            if (name != "PathCorridor_0" + std::to_string(i)) continue;
            // A corridor that exists but has no size yet is not counted, which keeps the answer
            // false until the layout has really run.
            const Platform::Rect rect = node->Transform().GetRect();
            if (rect.width > 1.0f && rect.height > 1.0f) ++corridors[i];
        }
    }
    return corridors[0] == 2 && corridors[1] == 2 && corridors[2] == 2 && gates == 2 && goals == 2;
}

// Stops at the first refused summon, whose reason is left in failureDetail_. Summons accepted
// before that stay on the board; nothing is rolled back. A count below 1 succeeds without touching
// the match.
bool PvpEvidenceCapture::SeedPvpEvidenceBoard(int32_t count) {
    if (count < 1) return true;
    int32_t accepted = 0;
    while (accepted < count && TrySubmitPvpEvidenceSummon()) ++accepted;
    return accepted == count;
}

// Sends one summon through the authority like a player's command and then proves it from the
// snapshots before and after, not from Submit's answer alone. Only a proven summon raises
// summonSuccessCount_, which the damage validation and the final log line rely on.
bool PvpEvidenceCapture::TrySubmitPvpEvidenceSummon() {
    Core::Match::IBattleAuthority* authority = context_.Road().Authority();
    if (!authority || Platform::Text::IsBlank(authority->LocalPlayerId())) {
        failureDetail_ = "summon-precondition-missing";
        return false;
    }
    const std::string playerId = authority->LocalPlayerId();
    const MatchSnapshot before = authority->GetSnapshot();
    // The highest command number the local player has among the recent events. The new command
    // must get a larger one, or its event could be mistaken for an earlier summon's.
    int64_t highest = 0;
    for (const Core::Records::MatchEvent& event : before.RecentEvents)
        if (event.PlayerId == playerId) highest = std::max(highest, event.CommandSequence);
    Core::Records::MatchCommand command;
    command.PlayerId = playerId;
    command.Type = Core::Records::MatchCommandType::Summon;
    // The command is passed by pointer and its Sequence is read afterwards: this method does not
    // set it, so the number checked here is the one present after Submit.
    if (!authority->Submit(&command) || command.Sequence <= highest) {
        failureDetail_ = "summon-submit-rejected";
        return false;
    }
    // A step of zero seconds lets the authority handle the submitted command while match time
    // stands still, so gold and board can be compared without income or fights mixed in.
    authority->Tick(0);
    const MatchSnapshot after = authority->GetSnapshot();
    if (!IsAcceptedPvpEvidenceSummon(&before, &after, playerId, command.Sequence)) {
        failureDetail_ = "summon-postcondition-rejected; " + DescribePvpEvidenceSnapshot(&after);
        return false;
    }
    ++summonSuccessCount_;
    return true;
}

// Accepts a summon when three things agree: the board grew by exactly one unit, the price was paid
// in the right currency, and the snapshot carries one matching "accepted" event. A missing
// snapshot, blank player or non-positive command number is refused at once.
bool PvpEvidenceCapture::IsAcceptedPvpEvidenceSummon(const MatchSnapshot* before, const MatchSnapshot* after,
                                                     std::string_view playerId, int64_t commandSequence) {
    if (!before || !after || Platform::Text::IsBlank(playerId) || commandSequence <= 0) return false;
    const LaneSnapshot* was = LaneOf(*before, playerId);
    const LaneSnapshot* now = LaneOf(*after, playerId);
    if (!was || !now || BoardUnits(*now) != BoardUnits(*was) + 1) return false;
    // With no free summons, 100 gold and a cost of 20, the gold must now be exactly 80. With 2
    // free summons the count must drop to 1 and the gold stay at 100. Any other change in gold
    // between the snapshots fails the test.
    if (was->FreeSummonsRemaining <= 0) {
        if (was->SummonCost < 0 || now->FreeSummonsRemaining != was->FreeSummonsRemaining ||
            now->Gold != was->Gold - was->SummonCost)
            return false;
    } else if (now->FreeSummonsRemaining != was->FreeSummonsRemaining - 1 || now->Gold != was->Gold) {
        return false;
    }
    const std::string summon = Core::Records::ToString(Core::Records::MatchCommandType::Summon);
    const Core::Records::MatchEvent* found = nullptr;
    // The event must match on player, command number and kind. A second match is refused, since
    // the command would then have been reported twice.
    for (const Core::Records::MatchEvent& event : after->RecentEvents) {
        if (event.PlayerId != playerId || event.CommandSequence != commandSequence || event.EventId != summon) continue;
        if (found) return false;
        found = &event;
    }
    return found && found->Message == "accepted" && found->FailureCode.empty() && found->Value == 1;
}

// Asks for room and for means: the board must be below both the target and its own capacity, and
// either a free summon is left or the gold covers the cost. A negative cost is treated as
// unusable.
bool PvpEvidenceCapture::CanSubmitPvpEvidenceSummonTowardTarget(const MatchSnapshot* snapshot,
                                                                std::string_view playerId, int32_t target) {
    if (!snapshot || target < 1 || target > PvpEvidenceMaximumBoardTarget || Platform::Text::IsBlank(playerId))
        return false;
    const LaneSnapshot* lane = LaneOf(*snapshot, playerId);
    if (!lane || BoardUnits(*lane) >= target || BoardUnits(*lane) >= BoardCapacity(*lane)) return false;
    return lane->FreeSummonsRemaining > 0 || (lane->SummonCost >= 0 && lane->Gold >= lane->SummonCost);
}

bool PvpEvidenceCapture::HasReachedPvpEvidenceBoardTarget(const MatchSnapshot* snapshot, std::string_view playerId,
                                                          int32_t target) {
    if (!snapshot || target < 1 || target > PvpEvidenceMaximumBoardTarget) return false;
    const LaneSnapshot* lane = LaneOf(*snapshot, playerId);
    // Equality, not "at least": a board that has gone past the target does not count as reached.
    return lane && BoardUnits(*lane) == target;
}

// Every lane needs an active enemy between the first relevant and the target segment, but one
// enemy in one lane is enough to meet the progress window. For the corner state, segments 0 to 1,
// lane A may hold an enemy on segment 0 while lane B has one on segment 1 inside the window.
bool PvpEvidenceCapture::HasPvpEvidenceShapingCandidate(const MatchSnapshot* snapshot,
                                                        int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                                        int64_t minimumProgressFixed, int64_t maximumProgressFixed) {
    if (!snapshot || snapshot->Lanes.size() != 2) return false;
    bool targetFound = false;
    for (const LaneSnapshot& lane : snapshot->Lanes) {
        bool relevant = false;
        for (const Core::Records::EnemySnapshot& enemy : lane.EnemyStates) {
            if (!Active(enemy) || enemy.SegmentIndex < firstRelevantSegmentIndex ||
                enemy.SegmentIndex > targetSegmentIndex)
                continue;
            relevant = true;
            if (enemy.SegmentIndex == targetSegmentIndex && enemy.PathProgressFixed >= minimumProgressFixed &&
                enemy.PathProgressFixed <= maximumProgressFixed)
                targetFound = true;
        }
        // A lane without an enemy in range ends the search, even if the other lane already met the
        // window; the picture has to show both lanes in use.
        if (!relevant) return false;
    }
    return targetFound;
}

// The fixed replay: 0.02, then 5.0, then thirty steps of 0.1, which is 32 ticks and 8.02 seconds.
// The final check of the damage schedule tests for exactly these totals, so a change here must be
// made there too.
std::vector<float> PvpEvidenceCapture::PvpDamageEvidenceSchedule() {
    std::vector<float> steps = {0.02f, 5.0f};
    steps.insert(steps.end(), 30, 0.1f);
    return steps;
}

// Compares a replay snapshot with the baseline taken before the first step. The general rules run
// on each call; the exact totals of the finished schedule are tested only when requireFinalState
// is set. On failure, error holds a short reason that ends up in the log.
bool PvpEvidenceCapture::TryValidatePvpDamageScheduleSnapshot(
    const MatchSnapshot* baseline, const MatchSnapshot* snapshot, const Core::Maps::BattleMapInstance* map,
    const PvpEnemyDefinitionList* enemyDefinitions, std::string_view localPlayerId, int32_t boardTarget,
    int32_t successCount, bool requireFinalState, std::string& error) {
    error.clear();
    if (!snapshot || !baseline || !enemyDefinitions || !map || snapshot->Outcome != MatchOutcome::Playing ||
        successCount != 1 || boardTarget != 1 || Platform::Text::IsBlank(localPlayerId)) {
        error = "missing-or-finished";
        return false;
    }
    // The validator reports a broken snapshot by throwing. These three kinds become a reason text;
    // another kind of exception passes through to the caller.
    try {
        Core::Match::PvpMatchSnapshotValidator validator;
        validator.ValidateRestore(snapshot, map, enemyDefinitions);
        validator.ValidateAgainstAcceptedSnapshot(snapshot, baseline);
    } catch (const Platform::ArgumentError& e) {
        error = std::string("snapshot:") + e.what();
        return false;
    } catch (const Platform::InvalidOperationError& e) {
        error = std::string("snapshot:") + e.what();
        return false;
    } catch (const Platform::OverflowError& e) {
        error = std::string("snapshot:") + e.what();
        return false;
    }
    // Lives and shields must match the baseline in every lane. A change means the replay has gone
    // beyond plain fighting on the path, and the evidence would show another situation.
    for (const LaneSnapshot& was : baseline->Lanes) {
        const LaneSnapshot* now = LaneOf(*snapshot, was.PlayerId);
        if (!now || now->Lives != was.Lives || now->Shields != was.Shields) {
            error = "core-state-changed";
            return false;
        }
    }
    const LaneSnapshot* localBefore = LaneOf(*baseline, localPlayerId);
    const LaneSnapshot* localNow = LaneOf(*snapshot, localPlayerId);
    // The local board holds the one seeded unit from start to end: a second summon or a lost unit
    // breaks the replay.
    if (!localBefore || !localNow || BoardUnits(*localBefore) != 1 || BoardUnits(*localNow) != 1) {
        error = "summon-state-changed";
        return false;
    }
    if (!requireFinalState) return true;

    // The local match must not have committed a sequence or moved the event cursor, neither at the
    // baseline nor at the end. The goal records must be present yet empty, so an absent record
    // fails just as a filled one does.
    bool final = baseline->LastCommittedSequence == 0 && baseline->EventCursor == 0 &&
                 snapshot->LastCommittedSequence == 0 && snapshot->EventCursor == 0;
    const auto& goals = snapshot->GoalTransitions;
    final = final && goals.has_value() && goals->LastCommittedSequence == 0 && goals->EventCursor == 0 &&
            goals->GoalTransitionLedger.empty() && goals->CanonicalGoalOutbox.empty() &&
            goals->ReachedGoalTombstones.empty();
    // Ticks are whole numbers and compared exactly: a baseline at tick 3 must end at 35. Elapsed
    // time is a sum of rounded fractions, so 8.02 gets a tolerance of 0.01.
    final = final && snapshot->ServerTick == baseline->ServerTick + 32 &&
            std::fabs(static_cast<double>(snapshot->ElapsedSeconds - baseline->ElapsedSeconds) - 8.02) <= 0.01;
    const LaneSnapshot* opponent = nullptr;
    int32_t others = 0;
    for (const LaneSnapshot& lane : snapshot->Lanes) {
        // Both checks in this loop feed the same flag: each lane must still be in wave 1, and
        // exactly one lane may belong to someone other than the local player.
        if (lane.Wave != 1) final = false;
        if (lane.PlayerId != localPlayerId) {
            opponent = &lane;
            ++others;
        }
    }
    final = final && others == 1 && opponent && BoardUnits(*opponent) >= 1 &&
            BoardUnits(*opponent) <= BoardCapacity(*opponent);
    if (!final) {
        error = "final-replay-invariant";
        return false;
    }
    return true;
}

// Picks one hit per lane whose number can be shown and named without doubt. The caller's list is
// cleared first and filled only when both lanes give a hit, so a false answer leaves it empty.
bool PvpEvidenceCapture::TrySelectPvpDamageEvidence(const MatchSnapshot& snapshot,
                                                    std::vector<PvpDamageEvidenceKey>& keys) {
    keys.clear();
    if (snapshot.Lanes.size() != 2 || snapshot.Lanes[0].PlayerId == snapshot.Lanes[1].PlayerId) return false;
    std::vector<PvpDamageEvidenceKey> selected;
    for (const LaneSnapshot& lane : snapshot.Lanes) {
        const Core::Records::DamageAppliedEvent* best = nullptr;
        int32_t atBest = 0;
        // Finds the newest hit by sequence and counts how many share that number. Sequences 4, 9,
        // 9 give a best of 9 with a count of 2, which is refused below because the number would
        // not name a single hit. Written this way, the amount test also drops NaN.
        for (const Core::Records::DamageAppliedEvent& event : lane.RecentDamageEvents) {
            if (!(event.AppliedAmount > 0.0f) || event.Sequence <= 0) continue;
            if (!best || event.Sequence > best->Sequence) {
                best = &event;
                atBest = 1;
            } else if (event.Sequence == best->Sequence) {
                ++atBest;
            }
        }
        if (!best || atBest != 1 || best->LanePlayerId != lane.PlayerId || best->TargetRuntimeId <= 0 ||
            best->TargetPathProgressFixed < 0 || best->TargetPathProgressFixed > FullProgressFixed)
            return false;
        // A killed enemy has no later position, so the hit's own progress is the anchor. A living
        // one has moved on since: struck at 3400 and now at 3600, it is placed by 3600 and falls
        // inside the window.
        int64_t anchor = best->TargetPathProgressFixed;
        if (!best->Killed) {
            const Core::Records::EnemySnapshot* target = nullptr;
            for (const Core::Records::EnemySnapshot& enemy : lane.EnemyStates)
                if (enemy.RuntimeId == best->TargetRuntimeId && Active(enemy)) target = &enemy;
            // The target must still be walking, so full progress, 10000, is already too far here,
            // while a killed target's event may carry it.
            if (!target || target->PathProgressFixed < 0 || target->PathProgressFixed > FullProgressFixed - 1)
                return false;
            anchor = target->PathProgressFixed;
        }
        if (anchor < AnchorMinimumFixed || anchor > AnchorMaximumFixed) return false;
        PvpDamageEvidenceKey key;
        key.PlayerId = lane.PlayerId;
        key.Sequence = best->Sequence;
        key.TargetRuntimeId = best->TargetRuntimeId;
        // Uses the damage layer's own formatter, since this text is later compared character by
        // character with the number read from the screen.
        key.ExpectedText = Visuals::DamageNumberSystem::FormatAmountForPresentation(best->PresentationAmount());
        key.Killed = best->Killed;
        key.EventProgressFixed = best->TargetPathProgressFixed;
        key.AnchorProgressFixed = anchor;
        selected.push_back(std::move(key));
    }
    if (selected.size() != 2) return false;
    keys = std::move(selected);
    return true;
}

// Gives failures and the ready line one compact account of the match, such as
// "p1:board=1,gold=80,free=0,active=2,segments=[1,1,0],progress=[5:native:0:4200,8:transfer:1:600]".
// An active enemy outside segments 0 to 2 is counted in active and listed in progress, but is
// missing from the three segment counts.
std::string PvpEvidenceCapture::DescribePvpEvidenceSnapshot(const MatchSnapshot* snapshot) const {
    if (!snapshot) return "snapshot=null";
    std::string text = "tick=" + std::to_string(snapshot->ServerTick) + ",outcome=" + OutcomeName(snapshot->Outcome) +
                       ",summons=" + std::to_string(summonSuccessCount_) + "; ";
    std::vector<std::string> lanes;
    for (const LaneSnapshot& lane : snapshot->Lanes) {
        int32_t active = 0;
        int32_t segments[3] = {0, 0, 0};
        std::vector<std::string> progress;
        for (const Core::Records::EnemySnapshot& enemy : lane.EnemyStates) {
            if (!Active(enemy)) continue;
            ++active;
            if (enemy.SegmentIndex >= 0 && enemy.SegmentIndex < 3) ++segments[enemy.SegmentIndex];
            progress.push_back(std::to_string(enemy.RuntimeId) + ":" +
                               (enemy.GeneratesPressure ? "native" : "transfer") + ":" +
                               std::to_string(enemy.SegmentIndex) + ":" + std::to_string(enemy.PathProgressFixed));
        }
        lanes.push_back(lane.PlayerId + ":board=" + std::to_string(BoardUnits(lane)) +
                        ",gold=" + std::to_string(lane.Gold) + ",free=" + std::to_string(lane.FreeSummonsRemaining) +
                        ",active=" + std::to_string(active) + ",segments=[" + std::to_string(segments[0]) + "," +
                        std::to_string(segments[1]) + "," + std::to_string(segments[2]) + "],progress=[" +
                        Platform::Text::Join(progress, ",") + "]");
    }
    return text + Platform::Text::Join(lanes, "; ");
}

// Steps the authority until the wanted situation is in its snapshot and hands that snapshot back.
// The damage state replays a fixed schedule; the other two search step by step. After a false
// answer, prepared may hold an unsuitable snapshot, so the caller must go by the result.
bool PvpEvidenceCapture::TryPreparePvpEvidenceState(std::string_view state, std::optional<MatchSnapshot>& prepared,
                                                    std::vector<PvpDamageEvidenceKey>& keys) {
    keys.clear();
    prepared.reset();
    Core::Match::IBattleAuthority* authority = context_.Road().Authority();
    if (!authority) return false;
    prepared = authority->GetSnapshot();
    // No state was asked for, so the match is shown as seeding left it.
    if (state.empty()) return prepared.has_value();
    const std::string playerId = authority->LocalPlayerId();
    const int32_t target = boardTarget_;

    if (state == MultiDamageState) {
        // A copy, because prepared is overwritten after each step while the comparisons need the
        // starting point.
        const MatchSnapshot baseline = *prepared;
        const Core::Maps::BattleMapInstance* map = context_.Road().ActivePvpMap();
        const auto& versus = context_.Definitions().battleRoad.VersusEnemies;
        // A null list is let through here; the validation turns it into a failure with a reason.
        const PvpEnemyDefinitionList* enemies = versus ? versus.get() : nullptr;
        std::string error;
        // Validating after each step makes the failure text describe the first snapshot that broke
        // a rule, before later steps can hide the cause.
        for (const float step : PvpDamageEvidenceSchedule()) {
            authority->Tick(step);
            prepared = authority->GetSnapshot();
            if (!TryValidatePvpDamageScheduleSnapshot(&baseline, &*prepared, map, enemies, playerId, target,
                                                      summonSuccessCount_, false, error)) {
                failureDetail_ = "damage-schedule-invalid:" + error + "; " + DescribePvpEvidenceSnapshot(&*prepared);
                return false;
            }
        }
        // The same snapshot passes once more with the final totals switched on, which would have
        // failed for the steps before the last.
        if (!TryValidatePvpDamageScheduleSnapshot(&baseline, &*prepared, map, enemies, playerId, target,
                                                  summonSuccessCount_, true, error)) {
            failureDetail_ = "damage-schedule-final-invalid:" + error + "; " + DescribePvpEvidenceSnapshot(&*prepared);
            return false;
        }
        if (TrySelectPvpDamageEvidence(*prepared, keys)) return true;
        failureDetail_ = "damage-schedule-no-two-lane-safe-hit; " + DescribePvpEvidenceSnapshot(&*prepared);
        return false;
    }

    // The vertical state looks for an enemy on segment 0, the corner state on segment 1, each
    // within its own progress window.
    const bool vertical = state == VerticalState;
    const int32_t targetSegment = vertical ? 0 : 1;
    const int64_t minimum = vertical ? PvpVerticalEvidenceMinimumProgressFixed : PvpCornerEvidenceMinimumProgressFixed;
    const int64_t maximum = vertical ? PvpVerticalEvidenceMaximumProgressFixed : PvpCornerEvidenceMaximumProgressFixed;
    bool probed = false;
    // The snapshot is tested before each tick, so a match that already fits is taken as it stands.
    // Step 6000 is tested too and then gives up without another tick.
    for (int32_t i = 0;; ++i) {
        MatchSnapshot snapshot = authority->GetSnapshot();
        if (snapshot.Outcome != MatchOutcome::Playing) {
            failureDetail_ = "match-not-playing; " + DescribePvpEvidenceSnapshot(&snapshot);
            return false;
        }
        // Tops the board up towards the target, one summon at a time. The first pass qualifies as
        // well, since 0 is a multiple of 25.
        if (i % SummonTickInterval == 0 && !HasReachedPvpEvidenceBoardTarget(&snapshot, playerId, target) &&
            CanSubmitPvpEvidenceSummonTowardTarget(&snapshot, playerId, target)) {
            if (!TrySubmitPvpEvidenceSummon()) {
                // The attempt may have changed the match, so the description is built from a fresh
                // snapshot.
                snapshot = authority->GetSnapshot();
                failureDetail_ = "fixed-board-target-summon-rejected; " + DescribePvpEvidenceSnapshot(&snapshot);
                return false;
            }
            // The older snapshot lacks the new unit; without this refresh the tests below would
            // miss a target reached just now.
            snapshot = authority->GetSnapshot();
            if (snapshot.Outcome != MatchOutcome::Playing) {
                failureDetail_ = "post-summon-match-not-playing; " + DescribePvpEvidenceSnapshot(&snapshot);
                return false;
            }
        }
        const bool candidate = HasPvpEvidenceShapingCandidate(&snapshot, 0, targetSegment, minimum, maximum);
        // Logs the first fitting moment once, even if the board is not yet at its target, so a
        // later timeout can be told from a run in which no enemy fitted at all.
        if (candidate && !probed) {
            probed = true;
            Platform::Log::Info("PELLORAN_PVP_EVIDENCE_PROBE: " + std::string(state) + "; boardTarget=" +
                                std::to_string(target) + "; " + DescribePvpEvidenceSnapshot(&snapshot));
        }
        // Both conditions must hold in one and the same snapshot. An enemy that fits while the
        // board is short is let go, and the loop waits for another.
        if (candidate && HasReachedPvpEvidenceBoardTarget(&snapshot, playerId, target)) {
            prepared = std::move(snapshot);
            return true;
        }
        if (i >= ShapingTicks) {
            failureDetail_ = "state-timeout; " + DescribePvpEvidenceSnapshot(&snapshot);
            return false;
        }
        authority->Tick(ShapingStepSeconds);
    }
}

// Runs the stages in a fixed order: start the match, wait for the layout, seed the board, reach
// the state, present it, look for it on screen, then take the picture. Path and state are taken by
// value because the routine goes on after the call has returned. A failed stage logs its reason
// and ends the run before the next begins.
Platform::Routine PvpEvidenceCapture::CapturePvpPreview(std::shared_ptr<PreviewCaptureHost> host, std::string path,
                                                        std::string state) {
    // Every failure past the match start ends the run the same way.
    auto fail = [this, host](const std::string& message) {
        // The flag is raised once the match has started and lowered on each failing return and
        // after a capture. Exit code 2 is used here, where the plain preview capture uses 1.
        ownsArenaUpdate_ = false;
        Platform::Log::Error(std::string(FailedLine) + message);
        if (host->Quit) host->Quit(2);
    };
    summonSuccessCount_ = 0;
    failureDetail_.clear();
    co_await Platform::NextFrame();
    co_await Platform::WaitEndOfFrame();

    // Lays the canvas out before the match is created on it.
    ForceLayout(host_.Canvas());
    host_.StartMatch(Core::Records::MatchMode::Versus);
    ownsArenaUpdate_ = true;
    if (!context_.Road().Authority() || !context_.Road().PvpArena()) {
        fail("PvP arena could not be created.");
        co_return;
    }

    bool geometry = false;
    // Up to 12 end-of-frame waits, leaving as soon as the geometry is complete. Advancing by 0
    // runs the arena's update without moving its time.
    for (int32_t attempt = 0; attempt < GeometryTries && !geometry; ++attempt) {
        co_await Platform::WaitEndOfFrame();
        ForceLayout(host_.Canvas());
        // The arena is looked up again after each wait instead of being kept, since it can
        // disappear while the routine is suspended.
        if (Screens::Battle::PvpDualLaneArenaController* arena = context_.Road().PvpArena()) arena->Advance(0);
        geometry = HasReadyPvpEvidenceGeometry();
    }
    if (!geometry) {
        fail("PvP evidence geometry did not settle before capture.");
        co_return;
    }

    // The target is at least 1 by now, because the switch check refuses smaller values, so this
    // places at least one unit.
    if (!SeedPvpEvidenceBoard(boardTarget_)) {
        fail("PvP evidence board setup did not complete as an accepted summon transition.");
        co_return;
    }
    std::optional<MatchSnapshot> prepared;
    std::vector<PvpDamageEvidenceKey> keys;
    if (!TryPreparePvpEvidenceState(state, prepared, keys)) {
        // failureDetail_ holds the reason of the step that gave up, so it must be read before
        // another attempt overwrites it.
        fail("PvP evidence state could not be reached through authority: " + state + "; " + failureDetail_);
        co_return;
    }
    if (summonSuccessCount_ == 0) {
        fail("PvP evidence state did not include a verified accepted summon transition.");
        co_return;
    }

    co_await Platform::NextFrame();
    float alpha = 1.0f;
    std::string problem;
    // Trouble here, whether an exception or an unsettled transition, ends up as text in problem
    // and is handled once, after the block.
    try {
        Screens::Battle::PvpDualLaneArenaController* arena = context_.Road().PvpArena();
        if (!arena) throw Platform::InvalidOperationError("The PvP arena is gone.");
        ForceLayout(host_.Canvas());
        // Plays the round transition to its end in a single long step instead of over many frames.
        // The alpha read just below tells whether that was enough, and is repeated in the ready
        // line.
        arena->Advance(static_cast<float>(PvpEvidenceTransitionSettleSeconds));
        ForceLayout(host_.Canvas());
        if (!arena->TryGetPvpEvidenceTransientUiSettled(alpha)) {
            problem = "PvP evidence round transition did not settle before final presentation: alpha=" +
                      Invariant(alpha, "0.###");
        } else {
            Screens::Battle::PvpDualLaneArenaController::DamageSequenceByPlayer cursors;
            if (state == MultiDamageState) {
                // The cursor is the selected hit of each player, the one looked for on screen
                // later.
                for (const PvpDamageEvidenceKey& key : keys) cursors[key.PlayerId] = key.Sequence;
                arena->PrepareDamageNumberEvidence(&cursors);
            } else {
                // The other states show no chosen hit. Each lane's cursor is its newest damage
                // sequence, or 0 when it has no damage events.
                for (const LaneSnapshot& lane : prepared->Lanes) {
                    int64_t latest = 0;
                    for (const Core::Records::DamageAppliedEvent& event : lane.RecentDamageEvents)
                        latest = std::max(latest, event.Sequence);
                    cursors[lane.PlayerId] = latest;
                }
                arena->PrepareGeometryEvidence(&cursors);
            }
            // Draws the very snapshot that passed the checks, not a fresh one from the authority,
            // so the picture and the logged description speak of the same moment. The authority is
            // not ticked again in this routine.
            arena->Render(*prepared);
            arena->Advance(0);
        }
    } catch (const std::exception& e) {
        problem = "PvP evidence presentation could not be prepared: " + std::string(e.what());
    }
    if (!problem.empty()) {
        fail(problem);
        co_return;
    }

    std::string summary;
    std::string missing;
    bool shown = false;
    // The numbers age on the harness's frames while it looks for them: on their own clock a loaded
    // machine's long frames would spend their life before the first look.
    const HeldDamageClocks held(host_.Canvas());
    // At most 20 frames of 1/60 second, about a third of a second of game time, ending at the
    // first frame on which everything is seen.
    for (int32_t frame = 0; frame < PresentationFrames && !shown; ++frame) {
        co_await Platform::NextFrame();
        Screens::Battle::PvpDualLaneArenaController* arena = context_.Road().PvpArena();
        if (!arena) {
            missing = "the arena is gone";
            break;
        }
        // The layout is rebuilt before the step so the arena works on current sizes, and again
        // after it so the checks read what the step has moved.
        ForceLayout(host_.Canvas());
        arena->Advance(PresentationFrameSeconds);
        held.Advance(PresentationFrameSeconds);
        ForceLayout(host_.Canvas());
        // Built anew on each frame, so a failure lists what was missing on the last frame, not
        // everything that was late at some point.
        std::vector<std::string> unseen;
        // Starts as true because only the vertical and corner states have a crowd to look for; the
        // others must not fail on it.
        bool crowd = true;
        if (state == VerticalState)
            crowd = arena->TryGetEnemyCrowdPresentationEvidence(0, 0, PvpVerticalEvidenceMinimumProgressFixed,
                                                                PvpVerticalEvidenceMaximumProgressFixed, summary);
        else if (state == CornerState)
            crowd = arena->TryGetEnemyCrowdPresentationEvidence(0, 1, PvpCornerEvidenceMinimumProgressFixed,
                                                                PvpCornerEvidenceMaximumProgressFixed, summary);
        if (!crowd) unseen.push_back("the enemy crowd at the wanted progress");
        if (state == MultiDamageState) {
            // Without this entry an empty or short list would pass the loop below with nothing
            // checked.
            if (keys.size() < 2) unseen.push_back("two selected hits");
            for (const PvpDamageEvidenceKey& key : keys) {
                std::string text;
                Platform::Vector2 position;
                if (!arena->TryGetVisibleDamageNumberEvidence(key.PlayerId, key.Sequence, text, position))
                    unseen.push_back("damage number " + key.ExpectedText + " of " + key.PlayerId + " hit " +
                                     std::to_string(key.Sequence) + " (none visible on screen)");
                else if (text != key.ExpectedText)
                    unseen.push_back("damage number " + key.ExpectedText + " of " + key.PlayerId + " hit " +
                                     std::to_string(key.Sequence) + " (shows " + text + ")");
            }
        }
        // Checked again on each frame, because the geometry was last confirmed before the match
        // was stepped and drawn.
        if (!HasReadyPvpEvidenceGeometry()) unseen.push_back("the arena's corridors, gates and goal lines");
        shown = unseen.empty();
        missing = Platform::Text::Join(unseen, ", ");
    }
    if (!shown) {
        // The summary is added only when the crowd check filled it in.
        fail("PvP evidence presentation was not visible/on-screen before capture: " + state + "; not seen after " +
             std::to_string(PresentationFrames) + " frames: " + missing + (summary.empty() ? "" : "; " + summary));
        co_return;
    }

    std::string schedule = "normal-0.02-loop";
    if (state == MultiDamageState) {
        std::vector<std::string> steps;
        // Lists the steps in their order, beginning "0.02,5,0.1".
        for (const float step : PvpDamageEvidenceSchedule()) steps.push_back(Invariant(step, "0.##"));
        schedule = Platform::Text::Join(steps, ",");
    }
    std::vector<std::string> evidence;
    for (const PvpDamageEvidenceKey& key : keys) evidence.push_back(key.ToEvidenceString());
    // Written before the screenshot is asked for, so this line says that the situation was on
    // screen; the captured line further down is the one that tells that the file exists.
    Platform::Log::Info(
        "PELLORAN_PVP_EVIDENCE_READY: " + state + "; damage=" + std::to_string(keys.size()) + "; " +
        "acceptedSummons=" + std::to_string(summonSuccessCount_) + "; " +
        "boardTarget=" + std::to_string(boardTarget_) + "; roster=" +
        Platform::Text::Join(Screens::Battle::BattleRoadController::ResolvePvpEvidenceRosterIds(), ",") + "; " +
        "descriptorTeamLevels=1,1,1,1,1; queueSpacingLane=0.045; queueSpacingConsumer=metadata-only; "
        "roundTransitionAlpha=" +
        Invariant(alpha, "0.###") +
        "; transitionSettleSeconds=" + Invariant(PvpEvidenceTransitionSettleSeconds, "0.##") +
        "; authoritySchedule=" + schedule + "; damageEvidence=" + Platform::Text::Join(evidence, ",") + "; " + summary +
        "; " + DescribePvpEvidenceSnapshot(&*prepared));

    // The arena is not advanced again after the frame that passed the checks, and the damage
    // clocks are still held, so the numbers do not age on their own while the image is taken.
    co_await Platform::WaitEndOfFrame();
    if (host->Shooting) host->Shooting();
    const ScreenshotRequest shot(*host, path);
    // Leaves early when the platform answers that it wrote nothing; the wait is used up only while
    // the answer or the file is outstanding.
    for (double waited = 0; !shot.Settled() && waited < host->FileWaitSeconds; waited += 0.05)
        co_await Platform::WaitRealSeconds(0.05);
    if (!shot.Captured()) {
        fail("PvP evidence capture wrote no image to " + path);
        co_return;
    }
    // Runs before the quit, so the callback can still read the finished image.
    if (host->Captured) host->Captured(path);
    Platform::Log::Info(std::string(PreviewCapture::CapturedLine) + path);
    ownsArenaUpdate_ = false;
    if (host->Quit) host->Quit(0);
}

} // namespace Pelloran::Shell::Preview
