#include "core/profile/player_profile.h"

#include <algorithm>

#include "core/profile/record_fields.h"
#include "core/units/legendary_roster.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

namespace Text = Platform::Text;

namespace {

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
    if (roster.size() > 5) roster.resize(5);
    return roster;
}

PlayerProfile PlayerProfile::CreateDefault(const std::vector<std::string>& allUnitIds, std::string_view playerId) {
    const std::vector<std::string> ids = DistinctIds(allUnitIds);
    PlayerProfile profile;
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
    profile.UnlockedUnits.clear();
    for (std::string_view starter : {"flare", "frost", "volt", "stone", "bloom"})
        if (Contains(ids, starter)) profile.UnlockedUnits.emplace_back(starter);
    for (const std::string& id : ids) {
        if (profile.UnlockedUnits.size() >= 5) break;
        if (!Contains(profile.UnlockedUnits, id)) profile.UnlockedUnits.push_back(id);
    }
    profile.Team.assign(profile.UnlockedUnits.begin(),
                        profile.UnlockedUnits.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(5, profile.UnlockedUnits.size())));
    profile.Currencies.Gold = 6000;
    profile.Currencies.Diamonds = 160;
    profile.InventoryFor("gacha_ticket").Amount = 3;
    if (!Contains(profile.OwnedCosmetics, "UnitFrame_NativeArtwork"))
        profile.OwnedCosmetics.emplace_back("UnitFrame_NativeArtwork");
    profile.SetEquippedCosmetic("UnitFrame", "UnitFrame_NativeArtwork");
    return profile;
}

MonthlyAgreementProgressData* PlayerProfile::MonthlyAgreementFor(std::string_view agreementId) {
    if (Text::IsBlank(agreementId)) return nullptr;
    const std::string id = Text::Trim(agreementId);
    for (MonthlyAgreementProgressData& entry : MonthlyAgreements)
        if (entry.AgreementId == id) return &entry;
    return nullptr;
}

UnitProgressionEntry& PlayerProfile::ProgressionFor(std::string_view unitId) {
    for (UnitProgressionEntry& entry : Units)
        if (entry.UnitId == unitId) return entry;
    UnitProgressionEntry entry;
    entry.UnitId = std::string(unitId);
    return Units.emplace_back(std::move(entry));
}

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

std::string PlayerProfile::EquippedCosmeticFor(std::string_view type) const {
    const EquippedCosmeticEntry* entry = EquippedEntry(type);
    return entry ? entry->CosmeticId : std::string();
}

void PlayerProfile::SetEquippedCosmetic(std::string_view type, std::string_view cosmeticId) {
    if (Text::IsBlank(type)) return;
    const std::string key = Text::Trim(type);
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

MissionProgressEntry* PlayerProfile::FindMission(std::string_view missionId) {
    if (Text::IsBlank(missionId)) return nullptr;
    for (MissionProgressEntry& entry : MissionProgress)
        if (entry.MissionId == missionId) return &entry;
    return nullptr;
}

MissionProgressEntry& PlayerProfile::MissionFor(std::string_view missionId) {
    if (MissionProgressEntry* found = FindMission(missionId)) return *found;
    MissionProgressEntry entry;
    entry.MissionId = std::string(missionId);
    return MissionProgress.emplace_back(std::move(entry));
}

GachaPoolProgressEntry& PlayerProfile::GachaFor(std::string_view poolId) {
    for (GachaPoolProgressEntry& entry : GachaProgress)
        if (entry.PoolId == poolId) return entry;
    GachaPoolProgressEntry entry;
    entry.PoolId = std::string(poolId);
    return GachaProgress.emplace_back(std::move(entry));
}

#define UNIT_PROGRESSION_FIELDS(X) X(UnitId) X(Level) X(Constellation) X(Copies) X(Awakened)
#define CURRENCIES_FIELDS(X) X(Gold) X(Diamonds) X(GuildCoins) X(LeagueTokens)
#define SETTINGS_FIELDS(X)                                                                                             \
    X(MusicVolume) X(SoundVolume) X(MusicEnabled) X(SoundEnabled) X(Vibration) X(DamageNumbers) X(DamageNumberMode)    \
    X(QualityLevel) X(TargetFrameRate) X(InterfaceLanguage)
#define ACCOUNT_LINK_FIELDS(X) X(Provider) X(ProviderUserId) X(DisplayName) X(LinkedAtUtc) X(IsDevelopmentLink)
#define INVENTORY_FIELDS(X) X(ItemId) X(Amount)
#define TEAM_PRESET_FIELDS(X) X(PresetId) X(DisplayName) X(UnitIds)
#define EQUIPPED_COSMETIC_FIELDS(X) X(Type) X(CosmeticId)
#define CAMPAIGN_FIELDS(X) X(Chapter) X(Stage) X(ClaimedRewards)
#define PERIODIC_TRIAL_FIELDS(X) X(CycleId) X(HighestClearedStage) X(ClaimedStages)
#define LEAGUE_FIELDS(X) X(LeagueId) X(Points) X(SeasonWins) X(SeasonId)
#define MISSION_FIELDS(X)                                                                                              \
    X(MissionId) X(Progress) X(Claimed) X(TrialTutorialCompleted) X(VersusTutorialCompleted) X(PeriodKey)
#define GACHA_POOL_FIELDS(X) X(PoolId) X(PullsSinceLegendary) X(TotalPulls)
#define GACHA_HISTORY_FIELDS(X) X(TransactionId) X(PoolId) X(UnitId) X(Rarity) X(WasNew) X(PulledAtUtc)
#define BATTLE_PASS_FIELDS(X)                                                                                          \
    X(SeasonId) X(UnlockedLevel) X(ExperienceInLevel) X(LevelCap) X(PremiumOwned) X(ClaimedFreeLevels)                 \
    X(ClaimedPremiumLevels)
#define MONTHLY_AGREEMENT_FIELDS(X)                                                                                    \
    X(AgreementId) X(PurchasedAtUtc) X(ExpiresAtUtc) X(LastClaimDateUtc) X(DailyClaimLimit) X(ClaimedDayCount)
#define FESTIVAL_SHARD_FIELDS(X) X(Hero) X(Count)
#define FESTIVAL_LEDGER_FIELDS(X) X(Serial) X(Gold) X(Keepsakes) X(Shards)
#define PLAYER_PROFILE_FIELDS(X)                                                                                       \
    X(SchemaVersion) X(SaveVersion) X(AppliedServerProfileRevision) X(PendingStarFateSyncId) X(PlayerId)               \
    X(DisplayName) X(CommanderLanguage) X(AvatarUnitId) X(Biography) X(Region) X(ProfileAppearanceRevision)            \
    X(AccountLevel) X(AccountExperience) X(Team) X(Teams) X(ActiveTeamPresetId) X(Units) X(UnlockedUnits)              \
    X(Currencies) X(OwnedCosmetics) X(OwnedProfileFrames) X(Inventory) X(Overclock) X(AllCampaignFloorsUnlocked)       \
    X(CampaignProgress) X(PeriodicTrialProgress) X(EquippedBallVisual) X(EquippedBattlefield) X(EquippedProfileFrame)  \
    X(EquippedCosmetics) X(FestivalPaid) X(Journal) X(ChallengeBestWave) X(EndlessBestWave) X(VersusWins)              \
    X(PvPRating) X(League) X(GuildId) X(Achievements) X(CoopBestWave) X(CompletedCoopFinalWave)                        \
    X(AncientChestsClaimed) X(Settings) X(LinkedAccounts) X(NewPlayerMissionIntroduced) X(MissionProgress)             \
    X(ClaimedEventRewards) X(TrophyRoadSeasonId) X(ClaimedTrophyMilestones) X(BattlePass) X(GachaProgress)             \
    X(GachaHistory) X(PurchasedProductIds) X(ProcessedTransactionIds) X(ValidatedPurchaseTransactionIds)               \
    X(MonthlyAgreements) X(GrowthLoginDays) X(LastGrowthLoginDayUtc) X(ClaimedGrowthDays)                              \
    X(LastFreeSupplyClaimDayUtc) X(Level20MigrationCompleted) X(Level20RefundGold) X(Level20RefundPendingGold)

PELLORAN_RECORD_JSON(UnitProgressionEntry, UNIT_PROGRESSION_FIELDS)
PELLORAN_RECORD_JSON(PlayerCurrencies, CURRENCIES_FIELDS)
PELLORAN_RECORD_JSON(PlayerSettingsData, SETTINGS_FIELDS)
PELLORAN_RECORD_JSON(ExternalAccountLinkData, ACCOUNT_LINK_FIELDS)
PELLORAN_RECORD_JSON(InventoryEntry, INVENTORY_FIELDS)
PELLORAN_RECORD_JSON(TeamPreset, TEAM_PRESET_FIELDS)
PELLORAN_RECORD_JSON(EquippedCosmeticEntry, EQUIPPED_COSMETIC_FIELDS)
PELLORAN_RECORD_JSON(CampaignProgressData, CAMPAIGN_FIELDS)
PELLORAN_RECORD_JSON(PeriodicTrialProgressData, PERIODIC_TRIAL_FIELDS)
PELLORAN_RECORD_JSON(LeagueData, LEAGUE_FIELDS)
PELLORAN_RECORD_JSON(MissionProgressEntry, MISSION_FIELDS)
PELLORAN_RECORD_JSON(GachaPoolProgressEntry, GACHA_POOL_FIELDS)
PELLORAN_RECORD_JSON(GachaHistoryEntry, GACHA_HISTORY_FIELDS)
PELLORAN_RECORD_JSON(BattlePassProgressData, BATTLE_PASS_FIELDS)
PELLORAN_RECORD_JSON(MonthlyAgreementProgressData, MONTHLY_AGREEMENT_FIELDS)
PELLORAN_RECORD_JSON(FestivalShard, FESTIVAL_SHARD_FIELDS)
PELLORAN_RECORD_JSON(FestivalLedger, FESTIVAL_LEDGER_FIELDS)
PELLORAN_RECORD_JSON(PlayerProfile, PLAYER_PROFILE_FIELDS)

} // namespace Pelloran::Core::Profile
