/*
 * Runs the cooperation between two lanes: votes, a shared ward, aid, energy bursts, merge links
 * and cover for a player who is away. Commands go through Execute, which asks Check first and then
 * changes the state of one or both sides. Merge events arrive through a subscription, and each
 * lane's combat holds a pointer to the team. Nearly all timing is kept as deadlines on the match
 * clock, so nothing needs counting down; only the break does, through AdvanceBreak.
 */
#include "core/match/coop_team.h"

#include <algorithm>
#include <limits>

#include "core/battle/battle_session.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_lane_routes.h"
#include "core/match/coop_signals.h"
#include "core/match/running_match.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Match {
namespace {

// The signal list answers optional ids; the team's commands always carry one.
bool Known(std::string_view id) { return CoopSignals::IsKnown(std::string(id)); }
bool Message(std::string_view id) { return CoopSignals::IsMessage(std::string(id)); }

// Slow strengths, where a larger number wins: Slow picks the strongest one in effect and doesn't
// add them up.
constexpr float BurstSlow = 0.42f;
constexpr float SameRoleSlow = 0.15f;
constexpr float MixedRoleSlow = 0.25f;
constexpr float BreakSeconds = 90.0f;
constexpr float CoverSeconds = 90.0f;
constexpr float CoverInterval = 2.75f;
// Lowest round at which resting, returning or going endless is allowed; CanReturn also wants both
// lanes free of living bosses.
constexpr int32_t ReturnRound = 6;
constexpr int32_t RegularWaves = 800;
// Limits for covering an absent player: at most three summons per absence, and none once five
// units stand on the board.
constexpr int32_t CoverSummons = 3;
constexpr int32_t CrowdedBoard = 5;

bool LivingBoss(const Combat::CombatRuntime& combat) {
    for (const auto& enemy : combat.Enemies()) {
        if (enemy->IsAlive() && enemy->Definition != nullptr && enemy->Definition->IsBoss()) return true;
    }
    return false;
}

// The board lists its empty slots as null, so its size can't serve as the count.
int32_t Occupied(const Battle::BattleSession& battle) {
    int32_t count = 0;
    for (const auto& unit : battle.Board()) count += unit != nullptr ? 1 : 0;
    return count;
}

} // namespace

int32_t CoopTeam::Side::ControlHits() const { return Lane.Combat->CoopControls(); }

int64_t CoopTeam::Side::TeamDamage() const { return Lane.Combat->CoopAssistedDamage(); }

CoopTeam::CoopTeam(const IRunningMatch& game, CoopLane first, CoopLane second, bool allowFast, bool snowfall)
    : game_(game), a_(std::move(first)), b_(std::move(second)), canAccelerate_(allowFast), snowfall_(snowfall) {
    if (a_.Lane.Battle == nullptr || a_.Lane.Combat == nullptr) throw Platform::ArgumentNullError("first");
    if (b_.Lane.Battle == nullptr || b_.Lane.Combat == nullptr) throw Platform::ArgumentNullError("second");
    // Each side points at the other inside this object, and Bind captures such addresses as well.
    // The team must therefore stay at one address for its whole life.
    a_.Other = &b_;
    b_.Other = &a_;
    Bind(a_);
    Bind(b_);
}

CoopTeam::~CoopTeam() {
    for (Side* side : {&a_, &b_}) {
        // Detaches only where this team is still the one set, so a team installed later isn't
        // removed by the old one's destruction.
        if (side->Lane.Combat->Team() == this) side->Lane.Combat->SetTeam(nullptr);
    }
}

// The subscription is kept in the member that belongs to this side, and its callback uses both
// this and the side.
void CoopTeam::Bind(Side& side) {
    side.Lane.Combat->SetTeam(this);
    (&side == &a_ ? mergedA_ : mergedB_) = side.Lane.Battle->UnitMerged.Subscribe(
        [this, &side](const Battle::MergeResolution& merge) { Promote(side, merge); });
}

CoopTeam::Side* CoopTeam::For(std::string_view playerId) {
    // Reuses the const lookup; the cast is legal because this overload is called only on a
    // non-const team.
    return const_cast<Side*>(std::as_const(*this).For(playerId));
}

const CoopTeam::Side* CoopTeam::For(std::string_view playerId) const {
    if (a_.Lane.PlayerId == playerId) return &a_;
    if (b_.Lane.PlayerId == playerId) return &b_;
    return nullptr;
}

float CoopTeam::Now() const { return game_.ElapsedSeconds(); }

// Seconds until a deadline, never negative. At time 100, a deadline of 120 leaves 20, and one of
// 90 or 0 leaves 0, which is why setting 0 cancels a vote.
float CoopTeam::Left(float until) const { return std::max(0.0f, until - Now()); }

// ---- Commands ----

std::string CoopTeam::Check(const Side* side, std::string_view id) const {
    // Yields an empty text when the command is allowed, else a reason code. The order of the tests
    // decides which reason is given when several apply.
    if (side == nullptr || !Known(id)) return "CoopUnknown";
    if (signedOff_ || game_.Outcome() != Records::MatchOutcome::Playing || side->Lane.Combat->Lives() < 1) {
        return "LaneFinished";
    }
    if (game_.OverclockSelectionPending()) return "OverclockSelectionPending";
    const Side& o = *side->Other;
    // One open vote on either side is enough, so a player can withdraw a vote or turn down the
    // partner's.
    const auto open = [](float mine, float theirs) { return mine + theirs > 0.0f; };
    if (id == CoopSignals::Continue) {
        // Tested ahead of the break check below, since this is the one command accepted during a
        // break.
        return breakLeft_ > 0.0f || open(RestLeft(*side), RestLeft(o)) ? "" : "CoopNoVote";
    }
    if (breakLeft_ > 0.0f) return "CoopResting";
    if (id == CoopSignals::Lift) {
        if (!Lit()) return "CoopCharge";
        return LiftLeft(*side) > 0.0f || BurstLeft() > 0.0f ? "CoopWait" : "";
    }
    if (id == CoopSignals::Lower) return open(LiftLeft(*side), LiftLeft(o)) ? "" : "CoopNoVote";
    if (id == CoopSignals::Horizon) {
        if (endless_) return "CoopDeparted";
        if (!CanReturn()) return "CoopMilestone";
        const bool busy =
            HorizonLeft(*side) > 0.0f || open(RestLeft(*side), RestLeft(o)) || open(ReturnLeft(*side), ReturnLeft(o));
        return busy ? "CoopWait" : "";
    }
    if (id == CoopSignals::Coast) return open(HorizonLeft(*side), HorizonLeft(o)) ? "" : "CoopNoVote";
    if (id == CoopSignals::Rest) {
        // After a break in round 12, nextBreakWave_ is 21, so the next rest vote is possible from
        // round 22.
        if (!CanReturn() || game_.RoundIndex() <= nextBreakWave_) return "CoopMilestone";
        return RestLeft(*side) > 0.0f ? "CoopWait" : "";
    }
    if (Message(id)) return SignalDelay(*side) > 0.0f ? "CoopWait" : "";
    if (id == CoopSignals::Return) {
        if (!CanReturn()) return "CoopMilestone";
        return ReturnLeft(*side) > 0.0f ? "CoopWait" : "";
    }
    if (id == CoopSignals::Stay) return open(ReturnLeft(*side), ReturnLeft(o)) ? "" : "CoopNoVote";
    if (id == CoopSignals::Fast) {
        if (!canAccelerate_) return "CoopSpeedUnavailable";
        return accelerated_ || FastLeft(*side) > 0.0f ? "CoopWait" : "";
    }
    if (id == CoopSignals::Normal) return accelerated_ || open(FastLeft(*side), FastLeft(o)) ? "" : "CoopNoVote";
    // Only assist and guard get this far. Both spend the side's Ready flag, which Refill gives
    // back.
    if (!side->Ready) return "CoopDepleted";
    if (id == CoopSignals::Assist) {
        if (side->AidUntil > Now()) return "CoopWait";
        return Occupied(*side->Lane.Battle) == 0 ? "CoopEmpty" : "";
    }
    // What is left is the guard.
    if (WardLeft() > 0.0f) return "CoopWardActive";
    return Danger() ? "" : "CoopSafe";
}

std::string CoopTeam::Execute(Side* side, std::string_view id) {
    // Also covers a null side, which Check refuses, so the dereference below is reached only with
    // a real one.
    std::string failure = Check(side, id);
    if (!failure.empty()) return failure;
    Side& s = *side;
    Side& o = *s.Other;
    const float now = Now();
    // The partner agrees when a bot plays it or its own vote of the kind is still open.
    const auto agrees = [&](float theirs) { return o.Lane.IsBot || theirs > now; };
    if (id == CoopSignals::Fast) {
        // Votes follow one pattern: store the own deadline, then act if the partner agrees.
        // Otherwise the vote stays open, and the partner's command completes it if it comes before
        // the deadline.
        s.FastUntil = now + VoteSeconds;
        if (agrees(o.FastUntil)) {
            accelerated_ = true;
            s.FastUntil = o.FastUntil = 0.0f;
        }
    } else if (id == CoopSignals::Normal) {
        // Going back to normal speed needs no agreement; one player is enough.
        accelerated_ = false;
        s.FastUntil = o.FastUntil = 0.0f;
    } else if (id == CoopSignals::Lower) {
        s.LiftUntil = o.LiftUntil = 0.0f;
    } else if (id == CoopSignals::Rest) {
        // A rest vote withdraws any open endless or return vote on both sides, so rival proposals
        // don't run side by side.
        s.HorizonUntil = o.HorizonUntil = s.VoteUntil = o.VoteUntil = 0.0f;
        s.RestUntil = now + VoteSeconds;
        if (agrees(o.RestUntil)) {
            s.FastUntil = o.FastUntil = s.RestUntil = o.RestUntil = 0.0f;
            breakLeft_ = BreakSeconds;
            accelerated_ = false;
            ++breaks_;
            nextBreakWave_ = game_.RoundIndex() + 9;
        }
    } else if (id == CoopSignals::Continue) {
        s.RestUntil = o.RestUntil = 0.0f;
        breakLeft_ = 0.0f;
    } else if (id == CoopSignals::Return) {
        s.HorizonUntil = o.HorizonUntil = s.RestUntil = o.RestUntil = 0.0f;
        s.VoteUntil = now + VoteSeconds;
        // Once true, Check answers "LaneFinished" to every known command.
        signedOff_ = agrees(o.VoteUntil);
    } else if (id == CoopSignals::Stay) {
        s.VoteUntil = o.VoteUntil = 0.0f;
    } else if (id == CoopSignals::Coast) {
        s.HorizonUntil = o.HorizonUntil = 0.0f;
    } else if (id == CoopSignals::Guard) {
        s.Ready = false;
        // Remembered so that Block can credit the side that raised the ward.
        shieldOwner_ = &s;
        wardUntil_ = now + WardDuration;
    } else if (id == CoopSignals::Assist) {
        s.Ready = false;
        ++s.Assists;
        Charge(&s, 1);
        s.AidUntil = now + AidDuration;
        s.Lane.Combat->SetAidUntil(s.AidUntil);
    } else if (id == CoopSignals::Lift) {
        s.LiftUntil = now + BurstVote;
        if (agrees(o.LiftUntil)) {
            // The burst uses up both sides' energy, so each has to fill up again before Lit holds.
            s.Energy = o.Energy = 0;
            s.LiftUntil = o.LiftUntil = 0.0f;
            ++bursts_;
            burstEnds_ = now + BurstDuration;
            Disrupt(s);
        }
    } else if (id == CoopSignals::Horizon) {
        s.HorizonUntil = now + VoteSeconds;
        if (agrees(o.HorizonUntil)) {
            endless_ = true;
            // Endless play counts from the next round, but at most from 800: agreed in round 30 it
            // starts at 31, in round 800 at 800.
            endlessFrom_ = std::min(RegularWaves, game_.RoundIndex() + 1);
            for (Side* each : {&s, &o}) each->HorizonUntil = each->VoteUntil = each->RestUntil = 0.0f;
        }
    } else {
        // Only messages and faces are left. LastCall starts the delay that SignalDelay measures
        // before this side may send another.
        s.Signal = std::string(id);
        s.LastCall = now;
        s.SignalUntil = now + SignalSeconds;
        ++s.Signals;
    }
    return {};
}

// ---- Session hooks ----

void CoopTeam::Charge(Side* side, int32_t amount) {
    if (side == nullptr || amount < 1) return;
    // Stops at Full, and EnergyGiven counts only what fitted: with room for one, a charge of 2
    // adds 1 to both.
    const int32_t added = std::max(0, std::min(Full - side->Energy, amount));
    side->Energy += added;
    side->EnergyGiven += added;
}

void CoopTeam::Refill() { a_.Ready = b_.Ready = true; }

void CoopTeam::HelpIfNeeded(std::string_view playerId) {
    if (Side* side = For(playerId)) Help(*side);
}

// Uses the side's Ready skill if there is a reason to. The ward comes first, when an enemy is
// close and no ward is up; otherwise the partner is assisted during a boss or after a call for
// help.
bool CoopTeam::Help(Side& side) {
    if (!side.Ready) return false;
    const Side& partner = *side.Other;
    if (Danger() && WardLeft() <= 0.0f) {
        Execute(&side, CoopSignals::Guard);
    } else if (LivingBoss(*partner.Lane.Combat) ||
               (partner.Signal == CoopSignals::Help && partner.SignalUntil > Now())) {
        Execute(&side, CoopSignals::Assist);
    }
    // Judged by the flag, because Execute may refuse, for example during a break, and then nothing
    // was spent.
    return !side.Ready;
}

bool CoopTeam::AdvanceBreak(float dt) {
    if (!(breakLeft_ > 0.0f)) return false;
    // A negative step counts as zero. The step that brings the break to its end still returns
    // true.
    breakLeft_ = std::max(0.0f, breakLeft_ - std::max(0.0f, dt));
    return true;
}

void CoopTeam::SetWatch(int32_t mask) {
    const float now = Now();
    for (Side* side : {&a_, &b_}) {
        // Mask 1 means the first side is away and 2 the second. Any other value, including 3,
        // marks neither.
        const bool away = (mask == 1 && side == &a_) || (mask == 2 && side == &b_);
        // An unchanged state is skipped, so repeating the same mask doesn't restart the cover time
        // or its summon allowance.
        if (side->Lane.IsBot || side->Away == away) continue;
        side->Away = side->Relieving = away;
        if (!away) continue;
        ++side->Watches;
        side->Placed = 0;
        // Drops the absent player's open votes, so the partner can't complete one with them.
        side->FastUntil = side->VoteUntil = side->RestUntil = side->LiftUntil = side->HorizonUntil = 0.0f;
        side->AssistNext = now;
        side->CoverUntil = now + CoverSeconds;
    }
}

void CoopTeam::AdvanceWatch() {
    for (Side* side : {&a_, &b_}) {
        if (side->Relieving) Cover(*side);
    }
}

void CoopTeam::Cover(Side& side) {
    const float now = Now();
    if (now >= side.CoverUntil) {
        side.Relieving = false;
        return;
    }
    if (now < side.AssistNext || side.Lane.Combat->Lives() < 1) return;
    // Set before anything is tried, so a failed attempt also waits 2.75 seconds for the next.
    side.AssistNext = now + CoverInterval;
    if (side.Ready && Help(side)) {
        ++side.ReliefSkills;
        ++side.RescueOrders;
        return;
    }
    // Reached when no skill was spent, so a single turn either uses a skill or tries a summon.
    if (side.Placed >= CoverSummons || Occupied(*side.Lane.Battle) >= CrowdedBoard) return;
    int32_t slot = -1;
    if (side.Lane.Battle->TrySummon(0, slot) != Battle::SummonFailure::None) return;
    ++side.Placed;
    ++side.RescueOrders;
    ++side.ReliefSummons;
}

// ---- Links and disruption ----

void CoopTeam::Promote(Side& side, const Battle::MergeResolution& merge) {
    const auto& result = merge.Result();
    const int32_t before = merge.Source() != nullptr ? merge.Source()->StarRank : 0;
    // Counts only merges that raise the star rank during play; without a source the earlier rank
    // is 0.
    if (result == nullptr || result->StarRank <= before || game_.Outcome() != Records::MatchOutcome::Playing) return;
    const float now = Now();
    ++side.Promotions;
    Charge(&side, 1);
    side.HeroId = result->Definition != nullptr ? result->Definition->Id() : std::string();
    side.HeroSlot = merge.ResultSlot();
    side.MergeRole = result->Definition != nullptr ? result->Definition->Role() : Units::UnitRole::Automatic;
    side.MergeUntil = now + LinkWindow;
    Side& partner = *side.Other;
    // No link yet. This side's window stays open, so a merge by the partner within it still makes
    // one.
    if (!(now < partner.MergeUntil)) return;
    // Closing both windows keeps one pair of merges from linking twice.
    side.MergeUntil = partner.MergeUntil = 0.0f;
    ++links_;
    // Slow is read before the bond is renewed, so a stronger one still running is kept: a
    // same-role link (0.15) during a mixed-role bond (0.25) leaves 0.25.
    slow_ = std::max(Slow(), side.MergeRole == partner.MergeRole ? SameRoleSlow : MixedRoleSlow);
    bondUntil_ = now + BondDuration;
    ++side.Linked;
    ++partner.Linked;
    // On top of the point for the merge itself, so the side completing the link is charged 3 in
    // all and its partner 2 at this moment.
    Charge(&side, 2);
    Charge(&partner, 2);
    Disrupt(side);
}

// Cancels pending boss casts in both lanes by zeroing their cast time, and credits them all to the
// triggering side.
void CoopTeam::Disrupt(Side& trigger) {
    int32_t cancelled = 0;
    for (Side* side : {&a_, &b_}) {
        for (const auto& enemy : side->Lane.Combat->Enemies()) {
            if (!enemy->IsAlive() || enemy->Definition == nullptr || !enemy->Definition->IsBoss()) continue;
            if (!(enemy->BossCastAtSeconds > 0.0f)) continue;
            enemy->BossCastAtSeconds = 0.0f;
            ++cancelled;
        }
    }
    interrupted_ += cancelled;
    trigger.Disruptions += cancelled;
}

// ---- Read by the combat ----

float CoopTeam::Slow() const {
    // With a burst (0.42) and a mixed-role bond (0.25) both running, the result is 0.42.
    return std::max(BurstLeft() > 0.0f ? BurstSlow : 0.0f, BondLeft() > 0.0f ? slow_ : 0.0f);
}

float CoopTeam::BurstLeft() const { return Left(burstEnds_); }

// A ward stops one hit. Clearing owner and deadline here makes the next call return false until a
// new guard is raised.
bool CoopTeam::Block() {
    if (!(WardLeft() > 0.0f) || shieldOwner_ == nullptr) return false;
    Side& owner = *shieldOwner_;
    ++owner.Saves;
    Charge(&owner, 2);
    shieldOwner_ = nullptr;
    wardUntil_ = 0.0f;
    return true;
}

int32_t CoopTeam::WaveLimit() const { return endless_ ? std::numeric_limits<int32_t>::max() : RegularWaves; }

bool CoopTeam::ExtraSpawn(int32_t wave) const {
    // The last five waves of each ten: counted from wave 31, these are 36 to 40, then 46 to 50.
    return endless_ && wave >= endlessFrom_ && (wave - endlessFrom_) % 10 > 4;
}

float CoopTeam::VoyageHealth(int32_t wave) const {
    if (!endless_ || wave < endlessFrom_) return 1.0f;
    // Grows in steps of ten waves. Counted from 31, wave 31 gives 1.18, and wave 51 has s = 2, so
    // 0.28 + 1.18 + 4 * 0.012 = 1.508. The square stops at 7000, reached at s = 84, while the
    // linear part grows until s = 400.
    const int32_t s = std::min(400, (wave - endlessFrom_) / 10);
    const float linear = static_cast<float>(s) * 0.14f + 1.18f;
    return linear + static_cast<float>(std::min(7000, s * s)) * 0.012f;
}

// ---- Derived ----

bool CoopTeam::Lit() const { return a_.Energy > Full - 1 && b_.Energy > Full - 1; }

// One living enemy at or past the corner is enough; Danger asks this of both lanes.
bool CoopTeam::Close(const Side& side) const {
    const float corner = Maps::BattleLaneRoutes::CoopCorner();
    for (const auto& enemy : side.Lane.Combat->Enemies()) {
        if (enemy->IsAlive() && enemy->Progress >= corner) return true;
    }
    return false;
}

bool CoopTeam::Danger() const { return Close(a_) || Close(b_); }

bool CoopTeam::HasBoss(const Side& side) const { return LivingBoss(*side.Lane.Combat); }

bool CoopTeam::CanReturn() const { return game_.RoundIndex() >= ReturnRound && !HasBoss(a_) && !HasBoss(b_); }

// The burst's part alone, without the bond that Slow also weighs.
float CoopTeam::SharedSlow() const { return BurstLeft() > 0.0f ? BurstSlow : 0.0f; }

int32_t CoopTeam::VoyageSector() const {
    if (!endless_) return 0;
    // Sectors start at 1 and last ten rounds: counted from 31, rounds 31 to 40 are sector 1 and 41
    // opens sector 2.
    return std::max(0, game_.RoundIndex() - endlessFrom_) / 10 + 1;
}

int32_t CoopTeam::Cleared() const {
    // The current round isn't finished yet, so round 12 means 11 cleared.
    return game_.Outcome() == Records::MatchOutcome::Victory ? RegularWaves : std::max(0, game_.RoundIndex() - 1);
}

float CoopTeam::RestLeft(const Side& side) const { return Left(side.RestUntil); }
float CoopTeam::ReturnLeft(const Side& side) const { return Left(side.VoteUntil); }
float CoopTeam::FastLeft(const Side& side) const { return Left(side.FastUntil); }
float CoopTeam::LiftLeft(const Side& side) const { return Left(side.LiftUntil); }
float CoopTeam::HorizonLeft(const Side& side) const { return Left(side.HorizonUntil); }
float CoopTeam::WardLeft() const { return Left(wardUntil_); }
float CoopTeam::BondLeft() const { return Left(bondUntil_); }
float CoopTeam::SignalDelay(const Side& side) const { return Left(side.LastCall + SignalSeconds); }
// Zero as soon as cover ends, even if its deadline is still ahead because the player came back
// early.
float CoopTeam::CoverLeft(const Side& side) const { return side.Relieving ? Left(side.CoverUntil) : 0.0f; }

} // namespace Pelloran::Core::Match
