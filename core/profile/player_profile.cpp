/*
 * Builds the starting profiles, finds or creates entries in the profile's lists, and names the
 * fields that go into its JSON form. The commercial default starts from the plain default and then
 * replaces the unlocked heroes, team, gold, diamonds and equipped frame. Lookups are linear
 * searches over the vectors: some return null when nothing matches, others append a fresh entry,
 * so a call that looks like a read can change the profile and move the entries that earlier
 * references point to.
 */
#include "core/profile/player_profile.h"

#include <algorithm>

#include "core/units/legendary_roster.h"
#include "platform/base/json_fields.h"
#include "platform/base/json_writer.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

namespace Text = Platform::Text;

namespace {

// Exact, case-sensitive comparison; callers that want blanks ignored trim first.
bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Non-blank ids, later duplicates dropped, as given (no trimming).
std::vector<std::string> DistinctIds(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    for (const std::string& id : ids)
        if (!Text::IsBlank(id) && !Contains(out, id)) out.push_back(id);
    return out;
}

} // namespace

// Trims and de-duplicates the ids, takes the preferred heroes in their own order, then fills up in
// input order. From "stone", "frost", "flare" the result is "flare", "frost", "stone". Fewer than
// five ids give a shorter roster, and no ids give an empty one.
std::vector<std::string> PlayerProfile::ResolveStarterRoster(const std::vector<std::string>& allUnitIds) {
    std::vector<std::string> candidates;
    for (const std::string& id : allUnitIds) {
        if (Text::IsBlank(id)) continue;
        std::string trimmed = Text::Trim(id);
        if (!Contains(candidates, trimmed)) candidates.push_back(std::move(trimmed));
    }
    std::vector<std::string> roster;
    for (std::string_view preferred : PreferredStarterUnitIds)
        if (Contains(candidates, preferred)) roster.emplace_back(preferred);
    for (const std::string& id : candidates) {
        if (roster.size() >= 5) break;
        if (!Contains(roster, id)) roster.push_back(id);
    }
    // With five preferred ids the roster cannot exceed five; this cut matters only if that list
    // grows.
    if (roster.size() > 5) roster.resize(5);
    return roster;
}

// Gives each distinct id a progress entry at level 1 and unlocks those outside the legendary
// roster. Currencies and other fields not set here keep the defaults of their structs.
PlayerProfile PlayerProfile::CreateDefault(const std::vector<std::string>& allUnitIds, std::string_view playerId) {
    const std::vector<std::string> ids = DistinctIds(allUnitIds);
    PlayerProfile profile;
    // A blank player id is replaced by the same placeholder that the field has by default.
    profile.PlayerId = Text::IsBlank(playerId) ? std::string("development-unassigned") : std::string(playerId);
    profile.Team = ResolveStarterRoster(ids);
    profile.OwnedCosmetics = {"BallVisual_PurpleSword", "Battlefield_DefaultSpaceArena", "UnitFrame_MoonSilverCircuit"};
    profile.EquippedCosmetics = {EquippedCosmeticEntry{"UnitFrame", "UnitFrame_MoonSilverCircuit"}};
    for (const std::string& id : ids) {
        UnitProgressionEntry entry;
        entry.UnitId = id;
        profile.Units.push_back(std::move(entry));
        // Legendary heroes start with their progress entry but are won, not given.
        if (!Units::LegendaryRoster::Contains(id)) profile.UnlockedUnits.push_back(id);
    }
    return profile;
}

PlayerProfile PlayerProfile::CreateCommercialDefault(const std::vector<std::string>& allUnitIds,
                                                     std::string_view playerId) {
    const std::vector<std::string> ids = DistinctIds(allUnitIds);
    PlayerProfile profile = CreateDefault(ids, playerId);
    // The plain default has unlocked nearly the whole list, so it is emptied before the starters
    // are chosen.
    profile.UnlockedUnits.clear();
    // This list differs from PreferredStarterUnitIds, which shapes only the team of the plain
    // default: "stone" and "bloom" stand here in place of "void" and "ruzezire".
    for (std::string_view starter : {"flare", "frost", "volt", "stone", "bloom"})
        if (Contains(ids, starter)) profile.UnlockedUnits.emplace_back(starter);
    // Fills the gaps left by starters that are absent from the given ids. If only "flare" and
    // "frost" are present, up to three others follow in input order.
    for (const std::string& id : ids) {
        if (profile.UnlockedUnits.size() >= 5) break;
        if (!Contains(profile.UnlockedUnits, id)) profile.UnlockedUnits.push_back(id);
    }
    // Overwrites the team from CreateDefault, which may hold heroes that are no longer unlocked.
    // The minimum keeps the end iterator inside the list when there are fewer than five.
    profile.Team.assign(profile.UnlockedUnits.begin(),
                        profile.UnlockedUnits.begin() +
                            static_cast<std::ptrdiff_t>(std::min<size_t>(5, profile.UnlockedUnits.size())));
    // Replaces the struct defaults of 100000 gold and 100 diamonds.
    profile.Currencies.Gold = 6000;
    profile.Currencies.Diamonds = 160;
    // The entry does not exist yet, so InventoryFor appends it with amount 0 before 3 is assigned.
    profile.InventoryFor("gacha_ticket").Amount = 3;
    if (!Contains(profile.OwnedCosmetics, "UnitFrame_NativeArtwork"))
        profile.OwnedCosmetics.emplace_back("UnitFrame_NativeArtwork");
    // CreateDefault already equipped a "UnitFrame", so this overwrites that entry's cosmetic and
    // adds no second one. The earlier frame remains owned.
    profile.SetEquippedCosmetic("UnitFrame", "UnitFrame_NativeArtwork");
    return profile;
}

// Never creates an entry: null means a blank id or no agreement under that id. The pointer leads
// into the vector, so changes through it change the profile.
MonthlyAgreementProgressData* PlayerProfile::MonthlyAgreementFor(std::string_view agreementId) {
    if (Text::IsBlank(agreementId)) return nullptr;
    const std::string id = Text::Trim(agreementId);
    for (MonthlyAgreementProgressData& entry : MonthlyAgreements)
        if (entry.AgreementId == id) return &entry;
    return nullptr;
}

// Appends a level 1 entry when the hero has none, so asking about an unknown id makes it part of
// the saved progress. It does not unlock the hero. The id is matched as given, without trimming.
UnitProgressionEntry& PlayerProfile::ProgressionFor(std::string_view unitId) {
    for (UnitProgressionEntry& entry : Units)
        if (entry.UnitId == unitId) return entry;
    UnitProgressionEntry entry;
    entry.UnitId = std::string(unitId);
    return Units.emplace_back(std::move(entry));
}

// A missing item is added with amount 0, so callers can change Amount without checking first.
InventoryEntry& PlayerProfile::InventoryFor(std::string_view itemId) {
    for (InventoryEntry& entry : Inventory)
        if (entry.ItemId == itemId) return entry;
    return Inventory.emplace_back(InventoryEntry{std::string(itemId), 0});
}

const EquippedCosmeticEntry* PlayerProfile::EquippedEntry(std::string_view type) const {
    if (Text::IsBlank(type)) return nullptr;
    const std::string key = Text::Trim(type);
    for (const EquippedCosmeticEntry& entry : EquippedCosmetics)
        if (entry.Type == key) return &entry;
    return nullptr;
}

// An empty result covers a blank type, a type with nothing equipped and an entry whose id is
// empty; callers cannot tell them apart.
std::string PlayerProfile::EquippedCosmeticFor(std::string_view type) const {
    const EquippedCosmeticEntry* entry = EquippedEntry(type);
    return entry ? entry->CosmeticId : std::string();
}

// Sets, replaces or clears the cosmetic of one type, and a blank type does nothing. Ownership is
// not checked here, so the caller has to make sure that the player has the cosmetic.
void PlayerProfile::SetEquippedCosmetic(std::string_view type, std::string_view cosmeticId) {
    if (Text::IsBlank(type)) return;
    const std::string key = Text::Trim(type);
    // A blank cosmetic id means unequip: the entry is removed, not kept with an empty id.
    if (Text::IsBlank(cosmeticId)) {
        std::erase_if(EquippedCosmetics, [&](const EquippedCosmeticEntry& e) { return Text::Trim(e.Type) == key; });
        return;
    }
    const std::string id = Text::Trim(cosmeticId);
    for (EquippedCosmeticEntry& entry : EquippedCosmetics) {
        if (entry.Type == key) {
            entry.Type = key;
            entry.CosmeticId = id;
            return;
        }
    }
    EquippedCosmetics.push_back({key, id});
}

// The blank test uses the id as given and so does the match: an id with surrounding blanks does
// not find its trimmed form.
MissionProgressEntry* PlayerProfile::FindMission(std::string_view missionId) {
    if (Text::IsBlank(missionId)) return nullptr;
    for (MissionProgressEntry& entry : MissionProgress)
        if (entry.MissionId == missionId) return &entry;
    return nullptr;
}

// Needs a non-blank id: FindMission answers null for a blank one, so each such call would append
// another entry.
MissionProgressEntry& PlayerProfile::MissionFor(std::string_view missionId) {
    if (MissionProgressEntry* found = FindMission(missionId)) return *found;
    MissionProgressEntry entry;
    entry.MissionId = std::string(missionId);
    return MissionProgress.emplace_back(std::move(entry));
}

// A pool seen for the first time starts with both pull counters at 0.
GachaPoolProgressEntry& PlayerProfile::GachaFor(std::string_view poolId) {
    for (GachaPoolProgressEntry& entry : GachaProgress)
        if (entry.PoolId == poolId) return entry;
    GachaPoolProgressEntry entry;
    entry.PoolId = std::string(poolId);
    return GachaProgress.emplace_back(std::move(entry));
}

// Each record lists a type's fields for its JSON functions. In the profile the names are the saved
// keys and their order is the document's order, so renaming or moving one changes the save format.
// A new struct member has to be added to its list as well, and a new nested type needs a record of
// its own.
PELLORAN_JSON_STREAMED_RECORD(UnitProgressionEntry, UnitId, Level, Constellation, Copies, Awakened)
PELLORAN_JSON_STREAMED_RECORD(PlayerCurrencies, Gold, Diamonds, GuildCoins, LeagueTokens)
PELLORAN_JSON_STREAMED_RECORD(PlayerSettingsData, MusicVolume, SoundVolume, MusicEnabled, SoundEnabled, Vibration,
                              DamageNumbers, DamageNumberMode, QualityLevel, TargetFrameRate, InterfaceLanguage)
PELLORAN_JSON_STREAMED_RECORD(ExternalAccountLinkData, Provider, ProviderUserId, DisplayName, LinkedAtUtc,
                              IsDevelopmentLink)
PELLORAN_JSON_STREAMED_RECORD(InventoryEntry, ItemId, Amount)
PELLORAN_JSON_STREAMED_RECORD(TeamPreset, PresetId, DisplayName, UnitIds)
PELLORAN_JSON_STREAMED_RECORD(EquippedCosmeticEntry, Type, CosmeticId)
PELLORAN_JSON_STREAMED_RECORD(CampaignProgressData, Chapter, Stage, ClaimedRewards)
PELLORAN_JSON_STREAMED_RECORD(PeriodicTrialProgressData, CycleId, HighestClearedStage, ClaimedStages)
PELLORAN_JSON_STREAMED_RECORD(LeagueData, LeagueId, Points, SeasonWins, SeasonId)
PELLORAN_JSON_STREAMED_RECORD(MissionProgressEntry, MissionId, Progress, Claimed, TrialTutorialCompleted,
                              VersusTutorialCompleted, PeriodKey)
PELLORAN_JSON_STREAMED_RECORD(GachaPoolProgressEntry, PoolId, PullsSinceLegendary, TotalPulls)
PELLORAN_JSON_STREAMED_RECORD(GachaHistoryEntry, TransactionId, PoolId, UnitId, Rarity, WasNew, PulledAtUtc)
PELLORAN_JSON_STREAMED_RECORD(BattlePassProgressData, SeasonId, UnlockedLevel, ExperienceInLevel, LevelCap,
                              PremiumOwned, ClaimedFreeLevels, ClaimedPremiumLevels)
PELLORAN_JSON_STREAMED_RECORD(MonthlyAgreementProgressData, AgreementId, PurchasedAtUtc, ExpiresAtUtc, LastClaimDateUtc,
                              DailyClaimLimit, ClaimedDayCount)
PELLORAN_JSON_STREAMED_RECORD(FlashSaleClaimEntry, RequestId, OfferId, Rotation, Slot, Converted)
PELLORAN_JSON_STREAMED_RECORD(FlashSaleProgressData, DayKey, Rotation, ClaimedOfferIds, Claims)
PELLORAN_JSON_STREAMED_RECORD(FestivalShard, Hero, Count)
PELLORAN_JSON_STREAMED_RECORD(FestivalLedger, Serial, Gold, Keepsakes, Shards)
PELLORAN_JSON_STREAMED_RECORD(
    PlayerProfile, SchemaVersion, SaveVersion, AppliedServerProfileRevision, PendingStarFateSyncId, PlayerId,
    DisplayName, CommanderLanguage, AvatarUnitId, Biography, Region, ProfileAppearanceRevision, AccountLevel,
    AccountExperience, Team, Teams, ActiveTeamPresetId, Units, UnlockedUnits, Currencies, OwnedCosmetics,
    OwnedProfileFrames, Inventory, Overclock, AllCampaignFloorsUnlocked, CampaignProgress, PeriodicTrialProgress,
    EquippedBallVisual, EquippedBattlefield, EquippedProfileFrame, EquippedCosmetics, FestivalPaid, Journal,
    ChallengeBestWave, EndlessBestWave, VersusWins, PvPRating, League, GuildId, Achievements, CoopBestWave,
    CompletedCoopFinalWave, AncientChestsClaimed, Settings, LinkedAccounts, NewPlayerMissionIntroduced, MissionProgress,
    ClaimedEventRewards, TrophyRoadSeasonId, ClaimedTrophyMilestones, BattlePass, GachaProgress, GachaHistory,
    PurchasedProductIds, ProcessedTransactionIds, ValidatedPurchaseTransactionIds, MonthlyAgreements, GrowthLoginDays,
    LastGrowthLoginDayUtc, ClaimedGrowthDays, LastFreeSupplyClaimDayUtc, Level20MigrationCompleted, Level20RefundGold,
    Level20RefundPendingGold, RecordedMatchIds, FlashSale)

} // namespace Pelloran::Core::Profile
