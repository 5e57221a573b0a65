#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/combat/combat_fwd.h"
#include "core/combat/coop_team.h"
#include "core/match/match_fwd.h"
#include "core/units/unit_enums.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Battle {
class BattleSession;
class MergeResolution;
} // namespace Pelloran::Core::Battle

namespace Pelloran::Core::Match {

// The parts of a player's lane the team works on. The lane outlives the team.
struct CoopLane {
    std::string PlayerId;
    bool IsBot = false;
    Battle::BattleSession* Battle = nullptr;
    Combat::CombatRuntime* Combat = nullptr;
};

// Everything that binds the two lanes of a co-op match: shared energy and actions, two-party votes,
// merge links, the ward, boss cast disruption and cover for a player who stepped away. Times are match
// seconds; an end time of 0 means the timed state is not running. Main thread only.
class CoopTeam final : public Combat::ICoopTeam {
public:
    static constexpr float LinkWindow = 6.0f;
    static constexpr float WardDuration = 6.0f;
    static constexpr float SignalSeconds = 3.0f;
    static constexpr float AidDuration = 8.0f;
    static constexpr float VoteSeconds = 12.0f;
    static constexpr float BondDuration = 6.0f;
    static constexpr int32_t Milestone = 5;
    static constexpr int32_t Full = 10;
    static constexpr float BurstDuration = 6.0f;
    static constexpr float BurstVote = 12.0f;

    // One player. Counters only grow.
    class Side {
    public:
        explicit Side(CoopLane lane) : Lane(std::move(lane)) {}

        CoopLane Lane;
        Side* Other = nullptr;
        float VoteUntil = 0.0f;
        float RestUntil = 0.0f;
        float FastUntil = 0.0f;
        float LastCall = -100.0f;
        float MergeUntil = 0.0f;
        Units::UnitRole MergeRole = Units::UnitRole::Automatic;
        bool Ready = true;
        std::string Signal;
        int32_t Signals = 0;
        float SignalUntil = 0.0f;
        float AidUntil = 0.0f;
        int32_t Assists = 0;
        int32_t Saves = 0;
        int32_t Promotions = 0;
        std::string HeroId;
        int32_t HeroSlot = -1;
        float LiftUntil = 0.0f;
        float HorizonUntil = 0.0f;
        float AssistNext = 0.0f;
        float CoverUntil = 0.0f;
        int32_t Placed = 0;
        int32_t Energy = 0;
        int32_t EnergyGiven = 0;
        int32_t Disruptions = 0;
        int32_t Linked = 0;
        int32_t RescueOrders = 0;
        int32_t ReliefSummons = 0;
        int32_t ReliefSkills = 0;
        int32_t Watches = 0;
        bool Relieving = false;
        bool Away = false;

        float PromotionUntil() const { return MergeUntil; }
        int32_t ControlHits() const;
        int64_t TeamDamage() const;
    };

    // Binds both lanes: their combats read this team and every merge on their boards may link.
    // Throws ArgumentNullError "first" or "second" for a lane without a battle session or combat.
    CoopTeam(const IRunningMatch& game, CoopLane first, CoopLane second, bool allowFast, bool snowfall = false);
    CoopTeam(const CoopTeam&) = delete;
    CoopTeam& operator=(const CoopTeam&) = delete;
    ~CoopTeam() override;

    Side& A() { return a_; }
    Side& B() { return b_; }
    const Side& A() const { return a_; }
    const Side& B() const { return b_; }
    // None when neither lane belongs to the player.
    Side* For(std::string_view playerId);
    const Side* For(std::string_view playerId) const;

    // ---- Commands: an empty answer means accepted ----
    std::string Check(const Side* side, std::string_view id) const;
    std::string Execute(Side* side, std::string_view id);

    // ---- Hooks for the session ----
    void Charge(Side* side, int32_t amount);
    void Refill();
    // For a bot lane on each bot step, and for cover.
    void HelpIfNeeded(std::string_view playerId);
    // True while a break holds the match: the session skips the rest of its tick.
    bool AdvanceBreak(float dt);
    void AdvanceWatch();
    // 1 marks the first side away, 2 the second; anything else marks both present.
    void SetWatch(int32_t mask);
    // A merge on the side's board.
    void Promote(Side& side, const Battle::MergeResolution& merge);

    // ---- Read by the combat ----
    float Slow() const override;
    float BurstLeft() const override;
    bool Block() override;
    int32_t WaveLimit() const override;
    bool Endless() const override { return endless_; }
    bool ExtraSpawn(int32_t wave) const override;
    float VoyageHealth(int32_t wave) const override;
    bool Snowfall() const override { return snowfall_; }

    // ---- State ----
    const Side* ShieldOwner() const { return shieldOwner_; }
    bool CanAccelerate() const { return canAccelerate_; }
    float BreakLeft() const { return breakLeft_; }
    int32_t NextBreakWave() const { return nextBreakWave_; }
    int32_t Breaks() const { return breaks_; }
    bool Accelerated() const { return accelerated_; }
    bool SignedOff() const { return signedOff_; }
    int32_t Links() const { return links_; }
    int32_t Interrupted() const { return interrupted_; }
    int32_t Bursts() const { return bursts_; }
    int32_t EndlessFrom() const { return endlessFrom_; }

    // ---- Derived ----
    bool Lit() const;
    bool Close(const Side& side) const;
    bool Danger() const;
    bool HasBoss(const Side& side) const;
    bool CanReturn() const;
    float SharedSlow() const;
    int32_t VoyageSector() const;
    int32_t Cleared() const;

    // ---- Remaining seconds, never negative ----
    float RestLeft(const Side& side) const;
    float ReturnLeft(const Side& side) const;
    float FastLeft(const Side& side) const;
    float LiftLeft(const Side& side) const;
    float HorizonLeft(const Side& side) const;
    float WardLeft() const;
    float BondLeft() const;
    float SignalDelay(const Side& side) const;
    float CoverLeft(const Side& side) const;

private:
    float Now() const;
    float Left(float until) const;
    void Bind(Side& side);
    // Cancels the pending boss casts on both lanes.
    void Disrupt(Side& trigger);
    void Cover(Side& side);
    // True when it used the side's charge.
    bool Help(Side& side);

    const IRunningMatch& game_;
    Side a_;
    Side b_;
    Side* shieldOwner_ = nullptr;
    float wardUntil_ = 0.0f;
    float bondUntil_ = 0.0f;
    float slow_ = 0.0f;
    bool canAccelerate_ = false;
    float breakLeft_ = 0.0f;
    int32_t nextBreakWave_ = Milestone;
    int32_t breaks_ = 0;
    bool accelerated_ = false;
    bool signedOff_ = false;
    int32_t links_ = 0;
    int32_t interrupted_ = 0;
    float burstEnds_ = 0.0f;
    int32_t bursts_ = 0;
    bool endless_ = false;
    int32_t endlessFrom_ = 0;
    bool snowfall_ = false;
    Platform::Subscription mergedA_;
    Platform::Subscription mergedB_;
};

} // namespace Pelloran::Core::Match
