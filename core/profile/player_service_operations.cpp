// The game's own operations on the profile, each one transaction under a fixed id scheme unless
// it commits directly.
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "core/overclock/overclock_catalog.h"
#include "core/profile/player_name_policy.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "core/records/lane_snapshot.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

using Backend::ProfileMutationRequest;
using Backend::ProfileMutationResult;
using Backend::ProfileMutationType;
using Economy::CurrencyKind;
using Profile::TransactionResult;
using Profile::TransactionService;
using Records::MatchMode;
using Records::MatchOutcome;
using Rewards::AncientChestPrize;
using Rewards::AncientChestRules;
using Units::UnitPermanentProgressionRules;
namespace Numbers = Platform::Numbers;
namespace Text = Platform::Text;

namespace {

// SetTeamSlot refuses a preset of any other length, so it never has to grow or shrink a lineup.
constexpr int32_t LineupSize = 5;
// Reaching this wave is not the same as clearing it: RecordFieldMatch sets the completion flag for
// a victory at exactly 800 or for any wave above it, and until then ClearedCoopWaves reports at
// most 799.
constexpr int32_t CoopFinalWave = 800;

// Shards are plain inventory counters, one for each unit: the unit id "ember" is counted under
// "unit_shard:ember". Upgrades and constellation unlocks both spend from this counter, so a
// changed prefix would cut players off from the shards they hold.
std::string ShardItem(std::string_view unitId) { return "unit_shard:" + std::string(unitId); }

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The first counter of the item, without creating one.
InventoryEntry* FindInventory(PlayerProfile& profile, std::string_view itemId) {
    for (InventoryEntry& entry : profile.Inventory)
        if (entry.ItemId == itemId) return &entry;
    return nullptr;
}

// Points into the live profile, so the result holds only until the Teams list changes. Null means
// that no preset carries the active id.
TeamPreset* ActivePreset(PlayerProfile& profile) {
    for (TeamPreset& preset : profile.Teams)
        if (preset.PresetId == profile.ActiveTeamPresetId) return &preset;
    return nullptr;
}

// Gives each number from 0 to n - 1 the same chance, so n = 6 yields 0 to 5. Chest opening uses it
// when the caller passes no draw of its own.
int32_t UniformDraw(int32_t n) {
    // Each thread seeds its own engine at first use, because std::mt19937 may not be used from
    // several threads without a lock.
    static thread_local std::mt19937 engine{std::random_device{}()};
    // For n of 0 or less the range 0 to n - 1 would be reversed, which the distribution does not
    // allow.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(engine);
}

// A replayed transaction remains a success here, with Duplicate set, so a client that repeats a
// request learns that it is done and not that it failed.
ProfileMutationResult ToMutationResult(const std::string& requestId, const TransactionResult& result) {
    if (!result.Success) return ProfileMutationResult::Rejected(requestId, result.ErrorCode, result.Message);
    ProfileMutationResult accepted;
    accepted.Success = true;
    accepted.Duplicate = result.Duplicate;
    accepted.RequestId = result.TransactionId;
    accepted.Message = result.Message;
    return accepted;
}

} // namespace

// Resolves the ids of the active preset to unit definitions, in slot order. The profile's own Team
// list is the fallback when no preset matches the active id.
std::vector<std::shared_ptr<const Units::UnitDefinition>> PlayerService::CurrentTeam() const {
    const std::vector<std::string>* lineup = &profile_->Team;
    for (const TeamPreset& preset : profile_->Teams) {
        if (preset.PresetId == profile_->ActiveTeamPresetId) {
            lineup = &preset.UnitIds;
            break;
        }
    }
    std::vector<std::shared_ptr<const Units::UnitDefinition>> team;
    for (const std::string& id : *lineup) {
        auto it =
            std::find_if(units_.begin(), units_.end(), [&](const auto& unit) { return unit && unit->Id() == id; });
        // An id without a definition is skipped, not replaced by null, so the team can be shorter
        // than the lineup and its positions need not match the slots.
        if (it != units_.end()) team.push_back(*it);
    }
    return team;
}

// Returns gold first and shards second, for the step from the current level to the next. It
// searches the entries itself and changes nothing: a unit without a progression entry is priced at
// level 1, and one without a definition as Common.
std::pair<int32_t, int32_t> PlayerService::UnitUpgradePrice(std::string_view unitId) const {
    Units::UnitRarity rarity = Units::UnitRarity::Common;
    for (const auto& unit : units_) {
        if (unit && unit->Id() == unitId) {
            rarity = unit->Rarity();
            break;
        }
    }
    int32_t level = 1;
    for (const UnitProgressionEntry& entry : profile_->Units) {
        if (entry.UnitId == unitId) {
            level = entry.Level;
            break;
        }
    }
    return UnitPermanentProgressionRules::UpgradeCost(rarity, level);
}

// The unit id is ignored: one cap holds for all rarities, and it is the same one that UpgradeUnit
// enforces.
int32_t PlayerService::UnitLevelCap(std::string_view) const { return UnitPermanentProgressionRules::MaximumLevel; }

// Makes a new id on each call, so two calls are two upgrades. A caller that may retry one and the
// same upgrade needs UpgradeUnit with a stable id.
bool PlayerService::TryUpgradeUnit(std::string_view unitId) {
    return UpgradeUnit(unitId, TransactionService::NewId("unit-upgrade")).Success;
}

// Raises a unit by one level for gold and shards. The checks up front exist to give a precise
// error code; the mutation tests the level and the shards again when the change is applied.
TransactionResult PlayerService::UpgradeUnit(std::string_view unitId, std::string_view requestId) {
    const std::string request(requestId);
    const bool defined =
        std::any_of(units_.begin(), units_.end(), [&](const auto& unit) { return unit && unit->Id() == unitId; });
    if (!defined) return TransactionResult::Rejected(request, "unit-missing", "英雄不存在。 ");
    if (!Contains(profile_->UnlockedUnits, unitId))
        return TransactionResult::Rejected(request, "unit-not-owned", "尚未取得這位英雄。 ");
    const int32_t level = profile_->ProgressionFor(unitId).Level;
    // This must come before the level cap test. If the first run of a request took the unit to the
    // maximum level, its replay would otherwise be told "level-cap" and not that it had already
    // succeeded.
    if (!Text::IsBlank(request) && Contains(profile_->ProcessedTransactionIds, request))
        return TransactionResult::Accepted(request, true);
    if (level >= UnitPermanentProgressionRules::MaximumLevel)
        return TransactionResult::Rejected(request, "level-cap", "英雄已達等級上限。 ");
    const auto [gold, shardCost] = UnitUpgradePrice(unitId);
    // A lambda may not capture a structured binding in every compiler we build with.
    const auto shards = shardCost;
    const std::string id(unitId);
    // The shards and the level change inside the gold transaction, so a false from the mutation
    // refuses the whole upgrade and the profile is put back as it was.
    return wallet_->Spend(CurrencyKind::Gold, gold, request, "unit-upgrade:" + id,
                          [id, shards](PlayerProfile& profile) {
                              UnitProgressionEntry& entry = profile.ProgressionFor(id);
                              if (entry.Level >= UnitPermanentProgressionRules::MaximumLevel) return false;
                              if (shards > 0) {
                                  // Searched without creating, so a player who has no shards of
                                  // this unit is refused and gains no empty counter.
                                  InventoryEntry* counter = FindInventory(profile, ShardItem(id));
                                  if (counter == nullptr || counter->Amount < shards) return false;
                                  counter->Amount -= shards;
                              }
                              entry.Level += 1;
                              return true;
                          });
}

// Unlocks the next constellation node and pays for it in shards. It edits the given profile
// directly and must therefore run inside a transaction, as Execute does. All refusals come before
// the first deduction.
bool PlayerService::ApplyConstellationUnlock(PlayerProfile& profile, std::string_view unitId) const {
    auto unit = std::find_if(units_.begin(), units_.end(), [&](const auto& u) { return u && u->Id() == unitId; });
    if (unit == units_.end() || !Contains(profile.UnlockedUnits, unitId)) return false;
    UnitProgressionEntry& entry = profile.ProgressionFor(unitId);
    const auto& nodes = (*unit)->Constellation().Nodes();
    const int32_t rank = entry.Constellation;
    // The lower of the two limits wins: a unit with 4 nodes stops at rank 4 even if the rules
    // allow more, and extra nodes beyond the rules' maximum cannot be reached.
    const int32_t ranks = std::min(static_cast<int32_t>(nodes.size()), UnitPermanentProgressionRules::MaximumStarFate);
    if (rank < 0 || rank >= ranks || !nodes[static_cast<size_t>(rank)]) return false;
    // The current rank doubles as the index of the next node, while costs are counted from 1: at
    // rank 2 the node is nodes[2] and the price is that of star fate 3.
    const int32_t cost = UnitPermanentProgressionRules::StarFateShardCost(rank + 1);
    InventoryEntry* counter = FindInventory(profile, ShardItem(unitId));
    // A missing counter is a refusal only when there is something to pay; a free rank goes through
    // without one.
    if (cost >= 1 && (counter == nullptr || counter->Amount < cost)) return false;
    if (counter != nullptr) counter->Amount -= cost;
    entry.Constellation += 1;
    // Each unlock replaces the pending id with a new one, so the id stands for the latest star
    // fate state and not for a list of unlocks.
    profile.PendingStarFateSyncId = TransactionService::NewId("star-fate");
    return true;
}

bool PlayerService::TryUnlockConstellation(std::string_view unitId) {
    return Execute(ProfileMutationRequest::Create(profile_->PlayerId, ProfileMutationType::UnlockConstellation, unitId))
        .Success;
}

// Entry point for mutation requests. The request id becomes the transaction id, which is what lets
// a repeated request be recognised; a blank one is refused for that reason.
ProfileMutationResult PlayerService::Execute(const ProfileMutationRequest& request) {
    if (Text::IsBlank(request.RequestId))
        return ProfileMutationResult::Rejected(request.RequestId, "invalid-request", "RequestId is required.");
    if (request.PlayerId != profile_->PlayerId)
        return ProfileMutationResult::Rejected(request.RequestId, "player-mismatch",
                                               "The request does not belong to the authenticated player.");
    // Upgrades leave here because they cost gold and go through the wallet, while the types below
    // run as plain transactions.
    if (request.Type == ProfileMutationType::UpgradeUnit)
        return ToMutationResult(request.RequestId, UpgradeUnit(request.TargetId, request.RequestId));

    std::string label;
    switch (request.Type) {
    case ProfileMutationType::UnlockConstellation: label = "UnlockConstellation"; break;
    case ProfileMutationType::ClaimReward: label = "ClaimReward"; break;
    case ProfileMutationType::Purchase: label = "Purchase"; break;
    default: label = std::to_string(static_cast<int32_t>(request.Type)); break;
    }
    const bool unlock = request.Type == ProfileMutationType::UnlockConstellation;
    const std::string target = request.TargetId;
    return ToMutationResult(request.RequestId,
                            transactions_->Execute(request.RequestId, label, [this, unlock, target](PlayerProfile& p) {
                                // Only the constellation unlock has an effect on this path. For
                                // any other type the mutation returns false, which refuses the
                                // transaction.
                                return unlock && ApplyConstellationUnlock(p, target);
                            }));
}

// Puts a unit into a slot of the active preset. All conditions are tested inside the mutation,
// against the profile as it is when the change is applied; only the lookup of the definition is
// done beforehand.
bool PlayerService::SetTeamSlot(int32_t index, std::string_view unitId) {
    const std::string id(unitId);
    const bool defined =
        std::any_of(units_.begin(), units_.end(), [&](const auto& unit) { return unit && unit->Id() == unitId; });
    return transactions_
        ->Execute(TransactionService::NewId("team"), "team-change",
                  [index, id, defined](PlayerProfile& profile) {
                      if (index < 0 || index >= LineupSize || !defined || !Contains(profile.UnlockedUnits, id))
                          return false;
                      TeamPreset* preset = ActivePreset(profile);
                      if (preset == nullptr || preset->UnitIds.size() != static_cast<size_t>(LineupSize)) return false;
                      std::vector<std::string>& lineup = preset->UnitIds;
                      const auto at = std::find(lineup.begin(), lineup.end(), id);
                      const auto slot = static_cast<size_t>(index);
                      // A unit may stand in one slot only. If it is already in another slot, the
                      // two change places: in A B C D E, setting slot 1 to D gives A D C B E. A
                      // unit new to the lineup simply replaces the one in the slot.
                      if (at == lineup.end() || static_cast<size_t>(at - lineup.begin()) == slot) {
                          lineup[slot] = id;
                      } else {
                          *at = lineup[slot];
                          lineup[slot] = id;
                      }
                      // Team mirrors the active preset. CurrentTeam falls back to it, so the two
                      // must change together.
                      profile.Team = lineup;
                      return true;
                  })
        .Success;
}

// A blank request id gets a generated one, so such calls are never matched as repeats of each
// other.
TransactionResult PlayerService::EquipBallVisual(std::string_view visualId, std::string_view requestId) {
    const std::string id =
        Text::IsBlank(requestId) ? TransactionService::NewId("legacy-cosmetic") : std::string(requestId);
    const std::string visual(visualId);
    return transactions_->Execute(id, "equip-cosmetic:UnitAppearance", [visual](PlayerProfile& profile) {
        // Ownership is tested with the id exactly as passed; the trimming comes afterwards and
        // only affects what is stored.
        if (Text::IsBlank(visual) || !Contains(profile.OwnedCosmetics, visual)) return false;
        const std::string trimmed = Text::Trim(visual);
        // The equipped look is kept in two places, the cosmetic slot and EquippedBallVisual, and
        // both must get the same value.
        profile.SetEquippedCosmetic("UnitAppearance", trimmed);
        profile.EquippedBallVisual = trimmed;
        return true;
    });
}

// Lets the caller edit the live settings in place, then brings them back into range before the
// commit. This is a direct commit without a transaction id, so a repeated call simply applies
// again.
void PlayerService::UpdateSettings(const std::function<void(PlayerSettingsData&)>& update) {
    if (!update) return;
    PlayerSettingsData& settings = profile_->Settings;
    update(settings);
    // A volume that is not a number would not even save: it reads as silence.
    const auto volume = [](float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); };
    // The NaN test in the helper is needed because std::clamp returns a NaN unchanged: every
    // comparison with it is false.
    settings.MusicVolume = volume(settings.MusicVolume);
    settings.SoundVolume = volume(settings.SoundVolume);
    // Any other rate falls back to 60 and not to the nearest choice, so 144 becomes 60 and not
    // 120.
    if (settings.TargetFrameRate != 30 && settings.TargetFrameRate != 60 && settings.TargetFrameRate != 120)
        settings.TargetFrameRate = 60;
    Commit();
}

void PlayerService::LinkExternalAccount(const ExternalAccountLinkData& link) {
    if (Text::IsBlank(link.Provider) || Text::IsBlank(link.ProviderUserId)) return;
    // Removing first keeps one link for each provider. The comparison ignores case, so linking
    // "Google" replaces an existing "google".
    std::erase_if(profile_->LinkedAccounts, [&](const ExternalAccountLinkData& existing) {
        return Text::EqualsOrdinalIgnoreCase(existing.Provider, link.Provider);
    });
    profile_->LinkedAccounts.push_back(link);
    Commit();
}

void PlayerService::UnlinkExternalAccount(std::string_view provider) {
    if (Text::IsBlank(provider)) return;
    const size_t removed = std::erase_if(profile_->LinkedAccounts, [&](const ExternalAccountLinkData& existing) {
        return Text::EqualsOrdinalIgnoreCase(existing.Provider, provider);
    });
    // Without a match nothing has changed, so nothing is committed.
    if (removed > 0) Commit();
}

bool PlayerService::InitializeAuthenticatedDisplayName(std::string_view displayName) {
    // Only the untouched default name is replaced; a later sign-in cannot overwrite a name the
    // player has chosen.
    if (Text::IsBlank(displayName) || profile_->DisplayName != DefaultDisplayName) return false;
    // The provider's name is outside input like any other: it meets the same rules as a chosen name.
    std::string name, code, message;
    if (!PlayerNamePolicy::TryNormalize(displayName, name, code, message)) return false;
    profile_->DisplayName = std::move(name);
    Commit();
    return true;
}

// A Challenge victory at wave 10 pays 720 + 60 * 10 = 1320, a defeat there 720. Endless ignores
// the outcome and Versus ignores the wave. A draw pays like a defeat.
int32_t PlayerService::CalculateMatchGoldReward(MatchMode mode, MatchOutcome outcome, int32_t wave) {
    // Waves 0 and 1 both pay as wave 1. The 64-bit type keeps the products below from overflowing
    // for any int32 wave.
    const int64_t w = wave < 2 ? 1 : wave;
    const bool victory = outcome == MatchOutcome::Victory;
    int64_t gold = 0;
    switch (mode) {
    case MatchMode::Challenge: gold = (victory ? 720 : 120) + 60 * w; break;
    case MatchMode::Endless: gold = 100 + 75 * w; break;
    case MatchMode::Versus: gold = victory ? 500 : 100; break;
    case MatchMode::Coop: gold = (victory ? 400 : 100) + 50 * w; break;
    }
    return static_cast<int32_t>(std::min<int64_t>(gold, Numbers::Int32Max));
}

MatchRecordResult PlayerService::RecordMatch(MatchMode mode, MatchOutcome outcome, int32_t wave, bool recordVersusStats,
                                             std::string_view matchId) {
    return RecordFieldMatch(mode, outcome, wave, recordVersusStats, matchId, nullptr);
}

// Checks a finished match, then applies its record, experience and gold as one transaction. The
// gold in the result is what this call paid, so it is 0 for a refusal or a replay.
MatchRecordResult PlayerService::RecordFieldMatch(MatchMode mode, MatchOutcome outcome, int32_t wave,
                                                  bool recordVersusStats, std::string_view matchId,
                                                  const FieldReport* report) {
    const bool knownMode = mode == MatchMode::Challenge || mode == MatchMode::Endless || mode == MatchMode::Versus ||
                           mode == MatchMode::Coop;
    const bool finished =
        outcome == MatchOutcome::Victory || outcome == MatchOutcome::Defeat || outcome == MatchOutcome::Draw;
    if (!knownMode || !finished || wave < 0 || wave > PlayerProfile::MaxRecordedWave)
        return {TransactionResult::Rejected({}, "invalid-match-record", "對局紀錄無效。"), 0};
    // Without an id a replayed result would be paid again, and again.
    const std::optional<std::string> canonical = PlayerProfile::CanonicalMatchId(matchId);
    if (!canonical) return {TransactionResult::Rejected({}, "invalid-match-id", "對局編號無效。"), 0};
    const int32_t gold = CalculateMatchGoldReward(mode, outcome, wave);
    const std::string match = *canonical;
    // Derived from the match and not generated, so the same match always meets its own earlier
    // transaction.
    const std::string id = "battle-result-" + match;
    // The window of transaction ids forgets; the recorded matches do not.
    if (!match.empty() && Contains(profile_->RecordedMatchIds, match))
        return {TransactionResult::Accepted(id, true), 0};

    // The report is optional and is kept only if it agrees with the mode and outcome being
    // recorded. One that disagrees is dropped without failing the match.
    std::optional<FieldReport> filed;
    if (report != nullptr && report->Mode == static_cast<int32_t>(mode) &&
        report->Outcome == static_cast<int32_t>(outcome))
        filed = *report;
    // Captures copies of everything it needs, the report included, so it does not depend on the
    // caller's pointer.
    const ProfileMutation record = [=](PlayerProfile& profile) {
        if (!match.empty()) {
            // The same test as above, now on the profile being changed. The match id is added in
            // the same mutation as the rewards, so neither is kept without the other.
            if (Contains(profile.RecordedMatchIds, match)) return false;
            profile.RecordedMatchIds.push_back(match);
        }
        switch (mode) {
        case MatchMode::Challenge: profile.ChallengeBestWave = std::max(profile.ChallengeBestWave, wave); break;
        case MatchMode::Endless: profile.EndlessBestWave = std::max(profile.EndlessBestWave, wave); break;
        case MatchMode::Versus:
            // Versus keeps no best wave. The win counts only when the caller asks for it, but
            // experience and gold are given either way.
            if (recordVersusStats && outcome == MatchOutcome::Victory)
                profile.VersusWins = Numbers::CheckedAdd(profile.VersusWins, 1);
            break;
        case MatchMode::Coop:
            profile.CoopBestWave = std::max(profile.CoopBestWave, wave);
            if (wave > CoopFinalWave || (wave == CoopFinalWave && outcome == MatchOutcome::Victory))
                profile.CompletedCoopFinalWave = true;
            break;
        }
        if (filed) profile.Journal.Record(*filed, profile.UnlockedUnits);
        // Eight points for each wave with a floor of 10: wave 0 or 1 gives 10, wave 2 gives 16,
        // wave 50 gives 400.
        const int64_t experience = std::max<int64_t>(10, int64_t{8} * wave);
        profile.AccountExperience = Numbers::CheckedAdd(
            profile.AccountExperience, static_cast<int32_t>(std::min<int64_t>(experience, Numbers::Int32Max)));
        // Leaving level n costs 100 * n, and one match can pay for several levels: 350 points at
        // level 1 become 250 at level 2, then 50 at level 3, where 300 are needed. At the maximum
        // level the points just add up.
        while (profile.AccountLevel < PlayerProfile::MaxAccountLevel &&
               profile.AccountExperience >= int64_t{100} * profile.AccountLevel) {
            // The 32-bit product cannot overflow here, since the loop condition has shown that it
            // is no larger than AccountExperience.
            profile.AccountExperience -= 100 * profile.AccountLevel;
            profile.AccountLevel += 1;
        }
        return true;
    };
    // The record travels as the mutation of the gold grant, so a refused record also means no
    // gold.
    const TransactionResult result = gold >= 1 ? wallet_->Grant(CurrencyKind::Gold, gold, id, "battle-reward", record)
                                               : transactions_->Execute(id, "battle-record", record);
    return {result, result.Success && !result.Duplicate ? gold : 0};
}

// An empty month takes the halo off and needs no ownership; any other must be among the journal's
// haloes.
TransactionResult PlayerService::EquipSeasonHalo(std::string_view month) {
    const std::string wanted(month);
    return transactions_->Execute(TransactionService::NewId("halo"), "halo", [wanted](PlayerProfile& profile) {
        if (!wanted.empty() && !Contains(profile.Journal.Haloes, wanted)) return false;
        // Set even if the same halo is chosen again, so each accepted call marks a change as
        // pending.
        profile.Journal.HaloChangePending = true;
        profile.Journal.EquippedHalo = wanted;
        return true;
    });
}

int32_t PlayerService::ClearedCoopWaves(const PlayerProfile& profile) {
    if (profile.CompletedCoopFinalWave) return CoopFinalWave;
    // The best wave is the one reached, so the wave before it is the last one surely cleared: 12
    // gives 11, and 0 gives 0. The upper limit keeps 800 for profiles with the completion flag.
    return std::clamp(profile.CoopBestWave - 1, 0, CoopFinalWave - 1);
}

// What coop progress has earned in total, less what was already claimed. The floor hides a claimed
// count that is above the earned one.
int32_t PlayerService::AvailableAncientChests(const PlayerProfile& profile) {
    return std::max(0, AncientChestRules::Earned(profile.CoopBestWave, profile.CompletedCoopFinalWave) -
                           profile.AncientChestsClaimed);
}

TransactionResult PlayerService::ClaimAncientChests(int32_t expectedCount) {
    std::vector<AncientChestPrize> prizes;
    return ClaimAncientChests(expectedCount, prizes);
}

// Opens all available chests at once and credits their prizes. The output list is filled only when
// this very call opened them, and is empty after a refusal or a replay.
TransactionResult PlayerService::ClaimAncientChests(int32_t count, std::vector<AncientChestPrize>& prizes,
                                                    const AncientChestRules::Draw& next) {
    prizes.clear();
    const int32_t earned = AncientChestRules::Earned(profile_->CoopBestWave, profile_->CompletedCoopFinalWave);
    const AncientChestRules::Draw draw = next ? next : AncientChestRules::Draw(UniformDraw);
    std::vector<AncientChestPrize> opened;
    bool ran = false;
    // The id is built from the total earned, so one total can be claimed once. New progress raises
    // the total and so leads to a new id.
    const TransactionResult result = transactions_->Execute(
        "coop-ancient-chest-" + std::to_string(earned), "coop-ancient-chest", [&](PlayerProfile& profile) {
            // The count must match exactly, so a caller with an outdated view is refused: with 7
            // earned and 4 claimed only 3 is accepted, and the claimed count then becomes 7.
            if (count < 1 || count != AvailableAncientChests(profile)) return false;
            opened = AncientChestRules::Open(count, draw, true);
            for (const AncientChestPrize& prize : opened) {
                if (prize.Id == "gold") {
                    profile.Currencies.Gold = Numbers::CheckedAdd(profile.Currencies.Gold, prize.Amount);
                } else if (prize.Id == "diamonds") {
                    profile.Currencies.Diamonds = Numbers::CheckedAdd(profile.Currencies.Diamonds, prize.Amount);
                } else if (Overclock::OverclockCatalog::Find(prize.Id) != nullptr) {
                    // Modules are credited to the overclock state and not to the inventory, so the
                    // catalog has to be asked before the general case below.
                    AncientChestRules::CreditModule(profile.Overclock, prize.Id, prize.Amount);
                } else {
                    InventoryEntry& counter = profile.InventoryFor(prize.Id);
                    counter.Amount = Numbers::CheckedAdd(counter.Amount, prize.Amount);
                }
            }
            profile.AncientChestsClaimed = earned;
            ran = true;
            return true;
        });
    // A replay succeeds without running the mutation. The flag tells the two apart, so prizes are
    // not shown as if they had been won again.
    if (result.Success && ran) prizes = std::move(opened);
    return result;
}

// Trades one choice ticket for one copy of the chosen module. Both happen in one mutation, and the
// module is checked before the ticket is taken, so a wrong id costs nothing.
TransactionResult PlayerService::ChooseChestAmplifier(std::string_view id, std::string_view requestId) {
    const std::string module(id);
    return transactions_->Execute(requestId, "chest-amplifier-choice", [module](PlayerProfile& profile) {
        InventoryEntry* tickets = FindInventory(profile, AncientChestRules::AmplifierChoice);
        if (tickets == nullptr || tickets->Amount < 1 || !AncientChestRules::IsSelectable(module)) return false;
        tickets->Amount -= 1;
        AncientChestRules::CreditModule(profile.Overclock, module, 1);
        return true;
    });
}

} // namespace Pelloran::Core::Profile
