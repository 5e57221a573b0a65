/*
 * Repairs a profile in place after loading or creation. Normalize migrates first, then settles the
 * player id, bounds the numbers and cleans the lists. The hero steps form a chain: the known ids
 * filter the unlocked heroes, these limit the lineups, and the active preset's lineup ends up as
 * Team. The last step rebuilds the recorded matches partly from the transaction ids, so it relies
 * on those having been cleaned already. Bad values are dropped, clamped or replaced by defaults
 * rather than reported as errors.
 */
#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/profile/player_profile.h"
#include "core/profile/player_profile_migration.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {

namespace Numbers = Platform::Numbers;
namespace Text = Platform::Text;

namespace {

// The same size as PlayerService::ProcessedTransactionWindow. A smaller window here would forget,
// on load, ids that the service still has to recognise as repeats.
constexpr size_t ProcessedIdWindow = 200;
constexpr size_t LineupSize = 5;

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Drops blank entries and later duplicates, keeping the order.
void Clean(std::vector<std::string>& list) {
    // Ids are moved out of the list as the loop goes, so duplicates are looked up among the kept
    // ones in out. The comparison is exact and nothing is trimmed: "a" and " a" both stay.
    std::vector<std::string> out;
    out.reserve(list.size());
    for (std::string& id : list)
        if (!Text::IsBlank(id) && !Contains(out, id)) out.push_back(std::move(id));
    list = std::move(out);
}

// Brings a stored number within what play can reach, saying so when it was not.
void Bound(int32_t& value, int32_t low, int32_t high, std::string_view name) {
    const int32_t bounded = std::clamp(value, low, high);
    if (bounded == value) return;
    Platform::Log::Warning("Player profile " + std::string(name) + " " + std::to_string(value) +
                           " is out of range; it is kept as " + std::to_string(bounded) + ".");
    value = bounded;
}

std::string FormatNumbered(std::string_view pattern, size_t n) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

} // namespace

// Gives the one spelling under which a match is recorded and compared: " Match-7 " becomes
// "match-7", while "match 7" gives none because of the inner space. The length limit applies to
// the trimmed text, in bytes.
std::optional<std::string> PlayerProfile::CanonicalMatchId(std::string_view matchId) {
    const std::string trimmed = Text::Trim(matchId);
    if (trimmed.empty() || trimmed.size() > MaxMatchIdLength) return std::nullopt;
    std::string id;
    id.reserve(trimmed.size());
    for (const char c : trimmed) {
        // Printable ASCII only: spaces, controls and every other character (zero-width ones among
        // them) would let one match be spelt as two.
        if (c <= ' ' || c > '~') return std::nullopt;
        id.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return id;
}

std::vector<std::string> PlayerProfile::NormalizeLineup(const std::vector<std::string>& source,
                                                        const std::vector<std::string>& unlockedIds,
                                                        const std::vector<std::string>& availableIds) {
    // The first pass keeps the player's own choice and order, the second fills the free slots in
    // unlock order. With source {c, x, c} and a, b and c both unlocked and available, the result
    // is {c, a, b}.
    std::vector<std::string> lineup;
    for (const std::string& id : source) {
        if (lineup.size() >= LineupSize) break;
        if (Contains(availableIds, id) && Contains(unlockedIds, id) && !Contains(lineup, id)) lineup.push_back(id);
    }
    // The fill does not consult availableIds; Normalize passes the same ids for both lists. With
    // fewer than five unlocked heroes the lineup simply stays shorter.
    for (const std::string& id : unlockedIds) {
        if (lineup.size() >= LineupSize) break;
        if (!Contains(lineup, id)) lineup.push_back(id);
    }
    return lineup;
}

void PlayerProfile::SynchronizeLegacyCosmetic(std::string_view type, std::string& legacyValue) {
    // The equipped entry wins over the old single field. The field is used to create an entry only
    // when there is none for the type, and when both are blank nothing changes.
    const std::string equipped = EquippedCosmeticFor(type);
    if (!Text::IsBlank(equipped)) {
        legacyValue = equipped;
    } else if (!Text::IsBlank(legacyValue)) {
        legacyValue = Text::Trim(legacyValue);
        SetEquippedCosmetic(type, legacyValue);
    }
}

void PlayerProfile::NormalizeCosmeticEquipment() {
    std::vector<EquippedCosmeticEntry> kept;
    for (const EquippedCosmeticEntry& entry : EquippedCosmetics) {
        if (Text::IsBlank(entry.Type) || Text::IsBlank(entry.CosmeticId)) continue;
        // Trimmed before the lookup, so that "UnitFrame " and "UnitFrame" count as one type.
        // Entries A=1, B=2, A=3 end as A=3, B=2.
        EquippedCosmeticEntry trimmed{Text::Trim(entry.Type), Text::Trim(entry.CosmeticId)};
        auto it = std::find_if(kept.begin(), kept.end(),
                               [&](const EquippedCosmeticEntry& k) { return k.Type == trimmed.Type; });
        if (it == kept.end())
            kept.push_back(std::move(trimmed));
        else
            *it = std::move(trimmed); // the last entry of a type wins, at the place of its first
    }
    EquippedCosmetics = std::move(kept);
    // Needs the merged list assigned above, since the lookup by type reads EquippedCosmetics.
    SynchronizeLegacyCosmetic("UnitAppearance", EquippedBallVisual);
    SynchronizeLegacyCosmetic("BattlefieldSkin", EquippedBattlefield);
    Clean(OwnedCosmetics);
}

void PlayerProfile::Normalize(const std::vector<std::string>& allUnitIds, std::string_view authoritativePlayerId) {
    // 1.
    std::vector<std::string> ids;
    for (const std::string& id : allUnitIds)
        if (!Text::IsBlank(id) && !Contains(ids, id)) ids.push_back(id);

    // 2.
    PlayerProfileMigration::Migrate(*this);
    SchemaVersion = CurrentSchemaVersion;
    SaveVersion = CurrentSaveVersion;

    // 3. A profile taken over by another signed-in player keeps nothing of the old journal.
    if (!Text::IsBlank(authoritativePlayerId)) {
        // Compared before the id is overwritten. An empty stored id differs from the signed-in one
        // too, so such a profile also starts with a fresh journal.
        if (PlayerId != authoritativePlayerId) Journal = StarJournal{};
        PlayerId = std::string(authoritativePlayerId);
    }
    // 4.
    Journal.Normalize();
    // 5.
    if (Text::IsBlank(PlayerId)) PlayerId = "development-unassigned";
    if (Text::IsBlank(DisplayName)) DisplayName = "星核指揮官";

    // 7.
    if (Settings.TargetFrameRate != 30 && Settings.TargetFrameRate != 60 && Settings.TargetFrameRate != 120)
        Settings.TargetFrameRate = 60;
    // NaN volumes become 0 rather than staying NaN.
    Settings.MusicVolume = Settings.MusicVolume >= 0.0f ? std::min(Settings.MusicVolume, 1.0f) : 0.0f;
    Settings.SoundVolume = Settings.SoundVolume >= 0.0f ? std::min(Settings.SoundVolume, 1.0f) : 0.0f;
    PlayerProfileMigration::NormalizeDamageNumbers(Settings);

    // 9.
    for (std::string_view frame : {"UnitFrame_MoonSilverCircuit", "UnitFrame_NativeArtwork"})
        if (!Contains(OwnedCosmetics, frame)) OwnedCosmetics.emplace_back(frame);
    // The loop above has granted this frame, so the default that gets equipped is also owned.
    if (Text::IsBlank(EquippedCosmeticFor("UnitFrame")))
        SetEquippedCosmetic("UnitFrame", "UnitFrame_MoonSilverCircuit");

    // 10.
    Overclock.Normalize();

    // Bound logs a warning for each value it changes, such as an AccountLevel of 0 raised to 1.
    // The plain clamps further down repair silently.
    Bound(AccountLevel, 1, MaxAccountLevel, "AccountLevel");
    Bound(AccountExperience, 0, Numbers::Int32Max, "AccountExperience");
    Bound(ChallengeBestWave, 0, MaxRecordedWave, "ChallengeBestWave");
    Bound(EndlessBestWave, 0, MaxRecordedWave, "EndlessBestWave");
    Bound(CoopBestWave, 0, MaxRecordedWave, "CoopBestWave");
    Bound(VersusWins, 0, Numbers::Int32Max, "VersusWins");
    Bound(PvPRating, 0, Numbers::Int32Max, "PvPRating");
    Bound(AncientChestsClaimed, 0, Numbers::Int32Max, "AncientChestsClaimed");

    // 11.
    CampaignProgress.Stage = std::clamp(CampaignProgress.Stage, 0, 100);
    Clean(CampaignProgress.ClaimedRewards);

    // 12.
    PeriodicTrialProgress.CycleId = Text::Trim(PeriodicTrialProgress.CycleId);
    PeriodicTrialProgress.HighestClearedStage = std::clamp(PeriodicTrialProgress.HighestClearedStage, 0, 6);
    {
        // Leaves unique stages from 1 to 6 in ascending order: {5, 2, 5, 9} becomes {2, 5}.
        std::vector<int32_t> stages;
        for (int32_t stage : PeriodicTrialProgress.ClaimedStages)
            if (stage >= 1 && stage <= 6 && std::find(stages.begin(), stages.end(), stage) == stages.end())
                stages.push_back(stage);
        std::sort(stages.begin(), stages.end());
        PeriodicTrialProgress.ClaimedStages = std::move(stages);
    }

    // 14.
    for (const std::string& id : ids) {
        // Each known hero gets a progress entry if it has none. Entries for ids outside the known
        // list are kept, unlike in the unlocked list below, so their progress is not lost.
        if (std::none_of(Units.begin(), Units.end(), [&](const UnitProgressionEntry& u) { return u.UnitId == id; })) {
            UnitProgressionEntry entry;
            entry.UnitId = id;
            Units.push_back(std::move(entry));
        }
    }

    // 15.
    {
        std::vector<std::string> owned;
        for (const std::string& id : UnlockedUnits)
            if (!Text::IsBlank(id) && Contains(ids, id) && !Contains(owned, id)) owned.push_back(id);
        UnlockedUnits = std::move(owned);
    }
    // Remembered before the starters are added, because afterwards the list no longer shows that
    // the player owned nobody, and steps 17 and 20 ask for it.
    const bool noOwnedHeroes = UnlockedUnits.empty();
    if (noOwnedHeroes) {
        for (std::string& id : ResolveStarterRoster(ids))
            if (!Contains(UnlockedUnits, id)) UnlockedUnits.push_back(std::move(id));
    }
    // Taken only after the starter heroes are in, so that the lineups below may use them.
    const std::vector<std::string> available = UnlockedUnits;

    // 16.
    for (UnitProgressionEntry& unit : Units) {
        unit.Level = Units::UnitPermanentProgressionRules::ClampLevel(unit.Level);
        unit.Copies = std::max(0, unit.Copies);
        unit.Constellation = std::clamp(unit.Constellation, 0, 5);
    }
    for (InventoryEntry& entry : Inventory) entry.Amount = std::max(0, entry.Amount);
    for (MissionProgressEntry& mission : MissionProgress) mission.Progress = std::max(0, mission.Progress);
    for (GachaPoolProgressEntry& pool : GachaProgress) {
        pool.PullsSinceLegendary = std::max(0, pool.PullsSinceLegendary);
        pool.TotalPulls = std::max(0, pool.TotalPulls);
    }

    // 17.
    Team = NormalizeLineup(Team, UnlockedUnits, available);
    if (noOwnedHeroes && Team.empty()) Team = ResolveStarterRoster(ids);

    // 18.
    if (Teams.empty()) Teams.push_back(TeamPreset{"team-1", "隊伍 1", Team});

    // 19.
    for (size_t i = 0; i < Teams.size(); ++i) {
        TeamPreset& preset = Teams[i];
        const size_t n = i + 1;
        std::string id = Text::IsBlank(preset.PresetId) ? FormatNumbered("team-{0}", n) : Text::Trim(preset.PresetId);
        // Only earlier presets are compared, as their ids are final by now. Three presets all
        // called "a" become "a", "a-copy" and "a-copy-copy". Each round lengthens the id, so the
        // loop ends; a blank id in second place starts out as "team-2".
        while (std::any_of(Teams.begin(), Teams.begin() + static_cast<std::ptrdiff_t>(i),
                           [&](const TeamPreset& earlier) { return earlier.PresetId == id; }))
            id += "-copy";
        preset.PresetId = std::move(id);
        preset.DisplayName =
            Text::IsBlank(preset.DisplayName) ? FormatNumbered("隊伍 {0}", n) : Text::Trim(preset.DisplayName);
        preset.UnitIds = NormalizeLineup(preset.UnitIds, UnlockedUnits, available);
    }

    // 20.
    {
        // Looked up after step 19, which may have renamed presets. Step 18 guarantees at least one
        // preset, so falling back to the first is valid.
        auto active = std::find_if(Teams.begin(), Teams.end(),
                                   [&](const TeamPreset& preset) { return preset.PresetId == ActiveTeamPresetId; });
        if (active == Teams.end()) active = Teams.begin();
        if (noOwnedHeroes && active->UnitIds.empty()) active->UnitIds = Team;
        ActiveTeamPresetId = active->PresetId;
        // The active preset has the last word on Team. The lineup from step 17 matters only where
        // it seeded an empty preset list or an empty starter lineup.
        Team = active->UnitIds;
    }

    // 21.
    Clean(ProcessedTransactionIds);
    // New ids are appended at the end, so the oldest are cut from the front: of 203 ids the first
    // 3 go. Cleaning comes first so that blanks and repeats take no place in the window.
    if (ProcessedTransactionIds.size() > ProcessedIdWindow)
        ProcessedTransactionIds.erase(ProcessedTransactionIds.begin(),
                                      ProcessedTransactionIds.end() - static_cast<std::ptrdiff_t>(ProcessedIdWindow));

    // 22.
    Clean(ClaimedEventRewards);
    Clean(ClaimedTrophyMilestones);
    Clean(PurchasedProductIds);

    // 23. One entry per agreement: the last one, at the place of the first.
    {
        std::vector<MonthlyAgreementProgressData> merged;
        for (const MonthlyAgreementProgressData& entry : MonthlyAgreements) {
            if (Text::IsBlank(entry.AgreementId)) continue;
            MonthlyAgreementProgressData repaired = entry;
            // Trimmed before the search below, so that two spellings differing only in outer
            // spaces merge into one agreement.
            repaired.AgreementId = Text::Trim(entry.AgreementId);
            repaired.ClaimedDayCount = std::max(0, entry.ClaimedDayCount);
            auto it = std::find_if(merged.begin(), merged.end(), [&](const MonthlyAgreementProgressData& m) {
                return m.AgreementId == repaired.AgreementId;
            });
            if (it == merged.end())
                merged.push_back(std::move(repaired));
            else
                *it = std::move(repaired);
        }
        MonthlyAgreements = std::move(merged);
    }

    // A flash-sale day that does not read as a day, or a rotation below zero, starts the day afresh.
    if (!Platform::Time::ParseDate(FlashSale.DayKey) || FlashSale.Rotation < 0) FlashSale = FlashSaleProgressData{};
    Clean(FlashSale.ClaimedOfferIds);

    // 24.
    NormalizeCosmeticEquipment();

    // The recorded matches only grow: drop what no match can be, in one pass however long the list.
    // A save from before the list knows its latest matches only by their transaction ids.
    {
        // Holds the ids already kept, so a repeat is found by hashing instead of searching the
        // list for each id.
        std::unordered_set<std::string> seen;
        // Older saves kept ids as they came; the canonical spelling is the one a new record is checked by.
        for (std::string& id : RecordedMatchIds)
            if (auto canonical = CanonicalMatchId(id)) id = std::move(*canonical);
        // The predicate also fills seen: insert reports false for a repeat, which is then erased.
        // Blank ids are rejected before they reach the set. An id without a canonical form stays
        // as it was written, unless it is blank or a repeat.
        std::erase_if(RecordedMatchIds,
                      [&](const std::string& id) { return Text::IsBlank(id) || !seen.insert(id).second; });
        constexpr std::string_view MatchPrefix = "battle-result-";
        for (const std::string& id : ProcessedTransactionIds) {
            if (!Text::StartsWith(id, MatchPrefix)) continue;
            // "battle-result-M7" yields "m7", appended only if the list does not hold it yet. A
            // bare prefix leaves a blank id and is skipped. The window above limits how many
            // matches can be recovered this way.
            std::string match = id.substr(MatchPrefix.size());
            if (auto canonical = CanonicalMatchId(match)) match = std::move(*canonical);
            if (!Text::IsBlank(match) && seen.insert(match).second) RecordedMatchIds.push_back(std::move(match));
        }
    }
}

} // namespace Pelloran::Core::Profile
