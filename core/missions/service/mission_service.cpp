/*
 * Turns game events into stored mission progress and pays out finished missions. Progress lives in
 * the player's profile, one entry per mission, stamped with the key of the round it belongs to;
 * the entry counts only while that key equals the current one. Events arrive through the hub
 * subscription and are written straight to the profile, followed by one commit, while claims, the
 * introduction and lessons go through the transaction service. The queries only read, so an entry
 * from an old round stays as it is until the next counted event resets it.
 */
#include "core/missions/service/mission_service.h"

#include <algorithm>

#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Missions {

using Profile::MissionProgressEntry;
using Profile::PlayerProfile;
using Profile::TransactionResult;
using Profile::TransactionService;
namespace Text = Platform::Text;

namespace {

// Definitions returns a reference, so the empty list needs to outlive the call.
const std::vector<MissionDefinition> NoMissions;

// Gives nullptr for a mission without an entry and creates none, so queries leave the profile
// unchanged.
const MissionProgressEntry* FindEntry(const PlayerProfile& profile, std::string_view missionId) {
    for (const MissionProgressEntry& entry : profile.MissionProgress)
        if (entry.MissionId == missionId) return &entry;
    return nullptr;
}

// Returns a reference into the entry, so a caller can test and set the flag in one place.
bool& LessonFlag(MissionProgressEntry& entry, TutorialLesson lesson) {
    return lesson == TutorialLesson::Versus ? entry.VersusTutorialCompleted : entry.TrialTutorialCompleted;
}

// Only battles that were really played count: long enough, with kills, and not given up.
bool Counts(const GameEvent& event) {
    // Dropping zero and negative amounts here means an event can never lower progress.
    if (event.Amount <= 0) return false;
    if (event.Type == GameEventType::BattleCompleted) return event.ValidCompletedBattle && !event.Surrendered;
    return true;
}

} // namespace

// The player and reward services are required; the hub may be null, and then no events are
// counted.
MissionService::MissionService(Profile::PlayerService* playerService,
                               std::shared_ptr<const MissionCatalog> missionCatalog,
                               Rewards::RewardService* rewardService, GameEventHub* gameEvents,
                               Platform::Time::UtcNow clock)
    : players_(*Platform::RequireNotNull(playerService, "playerService")), catalog_(std::move(missionCatalog)),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")), hub_(gameEvents), clock_(std::move(clock)) {
    // The handler holds a bare this, so the subscription must end before the members it uses are
    // destroyed. Subscribing in the body means they are all initialised before the first event.
    if (hub_) subscription_ = hub_->Subscribe([this](const GameEvent& event) { OnGameEvent(event); });
}

MissionService::~MissionService() { Dispose(); }

// Only the subscription ends. hub_ stays set, so CompleteLesson still publishes to it, but this
// service no longer counts what is published.
void MissionService::Dispose() { subscription_.Reset(); }

Platform::Time::TimePoint MissionService::Now() const { return clock_ ? clock_() : Platform::Time::Now(); }

const std::vector<MissionDefinition>& MissionService::Definitions() const {
    return catalog_ ? catalog_->Missions() : NoMissions;
}

// The state points at the mission passed in, which must therefore be the catalogue's own element
// and not a temporary. A daily mission left at 3 of 3 yesterday reads 0 and unclaimed today; a
// mission done once has the same key at every instant, so its progress does not expire.
MissionState MissionService::StateOf(const MissionDefinition& mission, const PlayerProfile& profile,
                                     Platform::Time::TimePoint now) const {
    MissionState state{&mission, 0, false};
    const MissionProgressEntry* entry = FindEntry(profile, mission.MissionId);
    // Progress of an earlier round is history: the current round starts from nothing.
    if (entry && entry->PeriodKey == MissionCalendar::PeriodKey(mission.Period, now)) {
        state.Progress = entry->Progress;
        state.Claimed = entry->Claimed;
    }
    return state;
}

std::vector<MissionState> MissionService::States(MissionCategory category) const {
    std::vector<const MissionDefinition*> missions;
    for (const MissionDefinition& mission : Definitions())
        if (mission.Enabled && mission.Category == category) missions.push_back(&mission);
    // Pointers are sorted instead of copies, because each state must point into the catalogue.
    std::stable_sort(missions.begin(), missions.end(), [](const MissionDefinition* a, const MissionDefinition* b) {
        return a->SortOrder < b->SortOrder;
    });
    // The clock is read once, so all states belong to the same instant even if midnight passes
    // during the loop.
    const Platform::Time::TimePoint now = Now();
    std::vector<MissionState> states;
    states.reserve(missions.size());
    for (const MissionDefinition* mission : missions) states.push_back(StateOf(*mission, players_.Profile(), now));
    return states;
}

// Unlike States, this also answers for a disabled mission.
std::optional<MissionState> MissionService::StateFor(std::string_view missionId) const {
    const MissionDefinition* mission = catalog_ ? catalog_->Find(missionId) : nullptr;
    if (!mission) return std::nullopt;
    return StateOf(*mission, players_.Profile(), Now());
}

// A finished but unclaimed mission is complete and claimable at once. Three missions at 1 of 3, 3
// of 3 unclaimed and claimed give Total 3, Incomplete 1 and Claimable 1.
MissionSummary MissionService::Summary(MissionCategory category) const {
    MissionSummary summary;
    for (const MissionState& state : States(category)) {
        ++summary.Total;
        if (!state.Complete()) ++summary.Incomplete;
        if (state.Claimable()) ++summary.Claimable;
    }
    return summary;
}

TransactionResult MissionService::Claim(std::string_view missionId, std::string_view requestId) {
    const MissionDefinition* mission = catalog_ ? catalog_->Find(missionId) : nullptr;
    if (!mission || !mission->Enabled)
        return TransactionResult::Rejected(std::string(requestId), "mission-missing", "任務不存在。 ");
    // The table is looked up before the transaction, so a mission without one is rejected while
    // its claim is still unspent.
    const Rewards::RewardTableEntry* table =
        Text::IsBlank(mission->RewardTableId) ? nullptr : rewards_.FindTable(mission->RewardTableId);
    if (!table)
        return TransactionResult::Rejected(std::string(requestId), "reward-table-missing", "任務獎勵尚未設定。 ");
    const std::string key = MissionCalendar::PeriodKey(mission->Period, Now());
    return players_.Transactions().Execute(
        requestId, "mission-claim:" + mission->MissionId, [&](PlayerProfile& profile) {
            // The conditions are tested on the profile the transaction hands in, before anything
            // is changed. The key must match too: a daily mission finished yesterday but not
            // claimed then can no longer be claimed today.
            MissionProgressEntry* entry = profile.FindMission(mission->MissionId);
            if (!entry || entry->PeriodKey != key || entry->Claimed || entry->Progress < mission->Target())
                return false;
            // The claim mark and the rewards go into the same profile in one transaction. Rewards
            // with an amount of zero or less are skipped, and the claim still succeeds.
            entry->Claimed = true;
            for (const Rewards::RewardDefinition& reward : table->Rewards)
                if (reward.Amount > 0) rewards_.Apply(profile, reward);
            return true;
        });
}

std::optional<TransactionResult> MissionService::Introduce() {
    if (players_.Profile().NewPlayerMissionIntroduced) return std::nullopt;
    return players_.Transactions().Execute(TransactionService::NewId("mission-intro"), "mission-introduced",
                                           [](PlayerProfile& profile) {
                                               // Tested again inside the transaction: the flag, not
                                               // the request id, is what makes the introduction
                                               // happen once.
                                               if (profile.NewPlayerMissionIntroduced) return false;
                                               profile.NewPlayerMissionIntroduced = true;
                                               return true;
                                           });
}

// Takes the first match in catalogue order, not by SortOrder. The lesson flags are kept in this
// mission's entry, so putting another matching mission before it makes the lessons be looked up
// elsewhere.
const MissionDefinition* MissionService::TutorialMission() const {
    for (const MissionDefinition& mission : Definitions())
        if (mission.Enabled && mission.Category == MissionCategory::NewPlayer &&
            mission.ProgressEvent == GameEventType::TutorialCompleted)
            return &mission;
    return nullptr;
}

std::optional<TransactionResult> MissionService::CompleteLesson(TutorialLesson lesson) {
    const MissionDefinition* tutorial = TutorialMission();
    if (!tutorial) return std::nullopt;
    if (const MissionProgressEntry* entry = FindEntry(players_.Profile(), tutorial->MissionId);
        entry && (lesson == TutorialLesson::Versus ? entry->VersusTutorialCompleted : entry->TrialTutorialCompleted))
        return std::nullopt;
    TransactionResult result = players_.Transactions().Execute(
        TransactionService::NewId("tutorial-lesson"), "tutorial-lesson:" + std::string(LessonName(lesson)),
        [&](PlayerProfile& profile) {
            // The flag is set in the profile's own entry through the reference; a lesson already
            // recorded returns false and changes nothing.
            bool& done = LessonFlag(profile.MissionFor(tutorial->MissionId), lesson);
            if (done) return false;
            done = true;
            return true;
        });
    // Published only after the transaction has succeeded, and not for a duplicate, so a lesson is
    // counted once. The event comes back through the hub to OnGameEvent, which adds the progress;
    // this method records the flag alone.
    if (result.Success && !result.Duplicate && hub_) {
        GameEvent finished;
        finished.Type = GameEventType::TutorialCompleted;
        finished.PlayerId = players_.Profile().PlayerId;
        // Counts drops events with an amount of zero, so the lesson must report 1.
        finished.Amount = 1;
        hub_->Publish(finished);
    }
    return result;
}

bool MissionService::HasCompletedLesson(TutorialLesson lesson) const {
    const MissionDefinition* tutorial = TutorialMission();
    if (!tutorial) return false;
    const MissionProgressEntry* entry = FindEntry(players_.Profile(), tutorial->MissionId);
    if (!entry) return false;
    if (lesson == TutorialLesson::Trial) return entry->TrialTutorialCompleted;
    // Profiles from before the lessons were recorded one by one only know the mission was done; a
    // profile that records its lessons finished the mission with the trial lesson alone.
    if (entry->VersusTutorialCompleted) return true;
    // With a target of 1, an old profile with no flags and progress 1 gets true for the versus
    // lesson; one with the trial flag and the same progress gets false.
    return !entry->TrialTutorialCompleted && (entry->Claimed || entry->Progress >= tutorial->Target());
}

void MissionService::OnGameEvent(const GameEvent& event) {
    if (!Counts(event)) return;
    // A reference to the live profile: the changes below are made in place and kept by the Commit
    // at the end. An event with a blank player id counts as this player's own.
    PlayerProfile& profile = players_.Profile();
    // Another player's deeds (an opponent's summons, say) are not this player's progress.
    if (!Text::IsBlank(event.PlayerId) && event.PlayerId != profile.PlayerId) return;
    const Platform::Time::TimePoint now = Now();
    bool changed = false;
    for (const MissionDefinition& mission : Definitions()) {
        if (!mission.Enabled || mission.ProgressEvent != event.Type) continue;
        const std::string key = MissionCalendar::PeriodKey(mission.Period, now);
        const MissionProgressEntry* known = FindEntry(profile, mission.MissionId);
        // Progress stops at the target: a finished mission is not written again for every event.
        if (known && known->PeriodKey == key && (known->Claimed || known->Progress >= mission.Target())) continue;
        // Also reached when there is no entry yet or it belongs to an earlier round, so the key is
        // compared again below.
        MissionProgressEntry& entry = profile.MissionFor(mission.MissionId);
        // A new round clears progress and claim together; the lesson flags are left alone and
        // outlast the round.
        if (entry.PeriodKey != key) {
            entry.PeriodKey = key;
            entry.Progress = 0;
            entry.Claimed = false;
        }
        // Progress 3 of 5 plus an amount of 4 gives 7, capped to 5. A negative stored value counts
        // as 0, and the saturating sum keeps a huge amount from wrapping to a negative number that
        // the cap would let through.
        entry.Progress =
            std::min(mission.Target(), Platform::Numbers::SaturatingAdd(std::max(0, entry.Progress), event.Amount));
        changed = true;
    }
    // One commit covers all missions the event touched; an event that moves none causes no commit.
    if (changed) players_.Commit();
}

} // namespace Pelloran::Core::Missions
