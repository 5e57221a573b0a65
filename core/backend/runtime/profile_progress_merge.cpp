/*
 * Merges progress from the device's profile into the server's copy, in place. Lists gain the
 * entries they lack and counters take the higher side, while a newer trial cycle replaces the
 * older one whole. TrialProgress can run alone and tells its caller whether there is something to
 * save; Assigned runs it as one step and ignores that answer.
 */
#include "core/backend/runtime/profile_progress_merge.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/profile/star_album.h"
#include "core/profile/star_journal.h"

namespace Pelloran::Core::Backend {

namespace {

// The search also covers items just appended, so a duplicate within `from` is added once: {1, 2}
// with {2, 3, 3} gives {1, 2, 3}. Held items keep their order.
template <class T>
bool AddMissing(std::vector<T>& into, const std::vector<T>& from) {
    bool changed = false;
    for (const T& item : from)
        if (std::find(into.begin(), into.end(), item) == into.end()) {
            into.push_back(item);
            changed = true;
        }
    return changed;
}

// An equal value answers false, so merging identical progress does not count as a change.
bool Raise(int32_t& value, int32_t other) {
    if (other <= value) return false;
    value = other;
    return true;
}

void MergeJournal(const Profile::StarJournal& local, Profile::StarJournal& server) {
    for (const Profile::ExpeditionSeal& day : local.Days) server.Improve(day.Date, day.Count);
    AddMissing(server.Haloes, local.Haloes);
    server.HaloRevision = std::max(server.HaloRevision, local.HaloRevision);
    for (const Profile::ExhibitionMedal& medal : local.Exhibition) {
        auto it = std::find_if(server.Exhibition.begin(), server.Exhibition.end(),
                               [&](const Profile::ExhibitionMedal& held) { return held.Hero == medal.Hero; });
        if (it == server.Exhibition.end()) {
            server.Exhibition.push_back(medal);
            continue;
        }
        // Each counter is raised by itself: 5 and 1 on the device with 3 and 2 on the server gives
        // 5 and 2.
        Raise(it->Count, medal.Count);
        Raise(it->Witnessed, medal.Witnessed);
    }
    for (const Profile::StarWishRecord& wish : local.Wishes) {
        Profile::StarWishRecord* held = server.Wish(wish.Hero);
        if (!held) {
            server.Wishes.push_back(wish);
            continue;
        }
        held->First = Profile::StarAlbum::Best(held->First, wish.First);
        held->Second = Profile::StarAlbum::Best(held->Second, wish.Second);
        held->Third = Profile::StarAlbum::Best(held->Third, wish.Third);
    }
    // Taken whole or not at all: once the server holds one entry, the device's list is not mixed
    // in.
    if (server.Reports.empty()) server.Reports = local.Reports;
    if (server.Practice.empty()) server.Practice = local.Practice;
    server.RelayLesson = server.RelayLesson || local.RelayLesson;
    // Runs last so that it sees the entries added above.
    server.Normalize();
}

} // namespace

bool ProfileProgressMerge::TrialProgress(const Profile::PlayerProfile& local, Profile::PlayerProfile& server) {
    bool changed = false;
    Profile::CampaignProgressData& floors = server.CampaignProgress;
    const Profile::CampaignProgressData& localFloors = local.CampaignProgress;
    // Compared as a pair, chapter first, so chapter 3 stage 1 beats chapter 2 stage 9. Both fields
    // are then copied together; raising each alone would give chapter 3 stage 9, which neither
    // side reached.
    if (std::tie(localFloors.Chapter, localFloors.Stage) > std::tie(floors.Chapter, floors.Stage)) {
        floors.Chapter = localFloors.Chapter;
        floors.Stage = localFloors.Stage;
        changed = true;
    }
    changed |= AddMissing(floors.ClaimedRewards, localFloors.ClaimedRewards);
    changed |= Raise(server.ChallengeBestWave, local.ChallengeBestWave);

    // Cycle ids name their period, so the later one sorts after the earlier.
    Profile::PeriodicTrialProgressData& trial = server.PeriodicTrialProgress;
    const Profile::PeriodicTrialProgressData& localTrial = local.PeriodicTrialProgress;
    // Stages belong to their cycle, so a newer cycle is copied whole instead of being joined with
    // the old one. An empty local id or an older local cycle matches neither branch and leaves the
    // server's trial as it is.
    if (!localTrial.CycleId.empty() && localTrial.CycleId > trial.CycleId) {
        trial = localTrial;
        changed = true;
    } else if (!localTrial.CycleId.empty() && localTrial.CycleId == trial.CycleId) {
        changed |= Raise(trial.HighestClearedStage, localTrial.HighestClearedStage);
        changed |= AddMissing(trial.ClaimedStages, localTrial.ClaimedStages);
        // Does not set `changed`: a new order alone is no reason to save.
        std::sort(trial.ClaimedStages.begin(), trial.ClaimedStages.end());
    }
    return changed;
}

void ProfileProgressMerge::Assigned(const Profile::PlayerProfile& local, Profile::PlayerProfile& server) {
    AddMissing(server.PurchasedProductIds, local.PurchasedProductIds);
    AddMissing(server.ValidatedPurchaseTransactionIds, local.ValidatedPurchaseTransactionIds);
    TrialProgress(local, server);
    MergeJournal(local.Journal, server.Journal);
    server.NewPlayerMissionIntroduced = server.NewPlayerMissionIntroduced || local.NewPlayerMissionIntroduced;
}

} // namespace Pelloran::Core::Backend
