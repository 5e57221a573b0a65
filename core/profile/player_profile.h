#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/overclock/overclock_profile_data.h"
#include "core/profile/festival_ledger.h"
#include "core/profile/star_journal.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Profile {

// One hero's permanent progress.
struct UnitProgressionEntry {
    std::string UnitId;
    int32_t Level = 1;
    int32_t Constellation = 0;
    // Legacy duplicate count; migration moves it into the shard counter.
    int32_t Copies = 0;
    bool Awakened = false;
};

// The balances of the four currencies.
struct PlayerCurrencies {
    int32_t Gold = 100000;
    int32_t Diamonds = 100;
    int32_t GuildCoins = 0;
    int32_t LeagueTokens = 0;
};

enum class DamageNumberDisplayMode : int32_t { Floating = 0, Stationary = 1, Off = 2 };

struct PlayerSettingsData {
    float MusicVolume = 0.75f;
    float SoundVolume = 0.9f;
    bool MusicEnabled = true;
    bool SoundEnabled = true;
    bool Vibration = true;
    // Kept equal to (DamageNumberMode != Off).
    bool DamageNumbers = true;
    DamageNumberDisplayMode DamageNumberMode = DamageNumberDisplayMode::Floating;
    int32_t QualityLevel = 2;
    int32_t TargetFrameRate = 60;
    std::string InterfaceLanguage;
};

struct ExternalAccountLinkData {
    std::string Provider;
    std::string ProviderUserId;
    std::string DisplayName;
    std::string LinkedAtUtc;
    bool IsDevelopmentLink = false;
};

struct InventoryEntry {
    std::string ItemId;
    int32_t Amount = 0;
};

struct TeamPreset {
    std::string PresetId;
    std::string DisplayName;
    std::vector<std::string> UnitIds;
};

struct EquippedCosmeticEntry {
    std::string Type;
    std::string CosmeticId;
};

struct CampaignProgressData {
    int32_t Chapter = 1;
    int32_t Stage = 0;
    std::vector<std::string> ClaimedRewards;
};

struct PeriodicTrialProgressData {
    std::string CycleId;
    int32_t HighestClearedStage = 0;
    std::vector<int32_t> ClaimedStages;
};

struct LeagueData {
    std::string LeagueId = "unranked";
    int32_t Points = 0;
    int32_t SeasonWins = 0;
    std::string SeasonId;
};

struct MissionProgressEntry {
    std::string MissionId;
    int32_t Progress = 0;
    bool Claimed = false;
    bool TrialTutorialCompleted = false;
    bool VersusTutorialCompleted = false;
    std::string PeriodKey;
};

struct GachaPoolProgressEntry {
    std::string PoolId;
    int32_t PullsSinceLegendary = 0;
    int32_t TotalPulls = 0;
};

struct GachaHistoryEntry {
    std::string TransactionId;
    std::string PoolId;
    std::string UnitId;
    // The name of the summon rarity drawn ("Common", "Rare", "Epic", "Legendary").
    std::string Rarity;
    bool WasNew = false;
    std::string PulledAtUtc;
};

struct BattlePassProgressData {
    std::string SeasonId = "season-01";
    int32_t UnlockedLevel = 0;
    int32_t ExperienceInLevel = 0;
    int32_t LevelCap = 30;
    bool PremiumOwned = false;
    std::vector<int32_t> ClaimedFreeLevels;
    std::vector<int32_t> ClaimedPremiumLevels;
};

struct MonthlyAgreementProgressData {
    std::string AgreementId;
    std::string PurchasedAtUtc;
    std::string ExpiresAtUtc;
    std::string LastClaimDateUtc;
    int32_t DailyClaimLimit = 0;
    int32_t ClaimedDayCount = 0;
};

// One claim of the day's flash sale, kept so that its request id answers the same grant again.
struct FlashSaleClaimEntry {
    std::string RequestId;
    std::string OfferId;
    int32_t Rotation = 0;
    int32_t Slot = 0;
    // The legendary offer was paid as star-fate shards: the hero was already owned.
    bool Converted = false;
};

// The flash sale of one day: the rotation the player re-rolled to, the offers taken, their claims.
struct FlashSaleProgressData {
    std::string DayKey;
    int32_t Rotation = 0;
    std::vector<std::string> ClaimedOfferIds;
    std::vector<FlashSaleClaimEntry> Claims;
};

// The whole saved state of one player: one JSON document whose keys are these fields, in this
// order. Changed only through the player service.
// The hero every commander may wear as an avatar from the start.
inline constexpr std::string_view StarterAvatarUnitId = "flare";

struct PlayerProfile {
    static constexpr int32_t CurrentSchemaVersion = 18;
    static constexpr int32_t CurrentSaveVersion = 18;
    static constexpr std::array<std::string_view, 5> PreferredStarterUnitIds = {"flare", "frost", "volt", "void",
                                                                                "ruzezire"};

    int32_t SchemaVersion = 18;
    int32_t SaveVersion = 18;
    int64_t AppliedServerProfileRevision = 0;
    std::string PendingStarFateSyncId;
    std::string PlayerId = "development-unassigned";
    std::string DisplayName = "星核指揮官";
    std::string CommanderLanguage;
    std::string AvatarUnitId = std::string(StarterAvatarUnitId);
    std::string Biography;
    std::string Region;
    int64_t ProfileAppearanceRevision = 0;
    // Bounds of what play can reach; a file holding more is brought back within them on loading, so
    // that a stray value cannot surface later as a misleading failure.
    static constexpr int32_t MaxAccountLevel = 9999;
    // A wave lasts seconds: no run of any mode reaches this many.
    static constexpr int32_t MaxRecordedWave = 10000;
    static constexpr size_t MaxMatchIdLength = 128;
    // A match id as the recorded matches keep it: trimmed, in lower case; none when empty, longer
    // than MaxMatchIdLength, or holding anything but printable ASCII.
    static std::optional<std::string> CanonicalMatchId(std::string_view matchId);

    int32_t AccountLevel = 1;
    int32_t AccountExperience = 0;
    std::vector<std::string> Team;
    std::vector<TeamPreset> Teams;
    std::string ActiveTeamPresetId = "team-1";
    std::vector<UnitProgressionEntry> Units;
    std::vector<std::string> UnlockedUnits;
    PlayerCurrencies Currencies;
    std::vector<std::string> OwnedCosmetics;
    std::vector<std::string> OwnedProfileFrames;
    std::vector<InventoryEntry> Inventory;
    ::Pelloran::Core::Overclock::OverclockProfileData Overclock;
    bool AllCampaignFloorsUnlocked = false;
    CampaignProgressData CampaignProgress;
    PeriodicTrialProgressData PeriodicTrialProgress;
    std::string EquippedBallVisual = "BallVisual_PurpleSword";
    std::string EquippedBattlefield = "Battlefield_DefaultSpaceArena";
    std::string EquippedProfileFrame;
    std::vector<EquippedCosmeticEntry> EquippedCosmetics;
    FestivalLedger FestivalPaid;
    StarJournal Journal;
    int32_t ChallengeBestWave = 0;
    int32_t EndlessBestWave = 0;
    int32_t VersusWins = 0;
    int32_t PvPRating = 1000;
    LeagueData League;
    std::string GuildId;
    std::vector<std::string> Achievements;
    int32_t CoopBestWave = 0;
    bool CompletedCoopFinalWave = false;
    int32_t AncientChestsClaimed = 0;
    PlayerSettingsData Settings;
    std::vector<ExternalAccountLinkData> LinkedAccounts;
    bool NewPlayerMissionIntroduced = false;
    std::vector<MissionProgressEntry> MissionProgress;
    std::vector<std::string> ClaimedEventRewards;
    std::string TrophyRoadSeasonId;
    std::vector<std::string> ClaimedTrophyMilestones;
    BattlePassProgressData BattlePass;
    std::vector<GachaPoolProgressEntry> GachaProgress;
    std::vector<GachaHistoryEntry> GachaHistory;
    std::vector<std::string> PurchasedProductIds;
    std::vector<std::string> ProcessedTransactionIds;
    std::vector<std::string> ValidatedPurchaseTransactionIds;
    std::vector<MonthlyAgreementProgressData> MonthlyAgreements;
    int32_t GrowthLoginDays = 0;
    std::string LastGrowthLoginDayUtc;
    std::vector<int32_t> ClaimedGrowthDays;
    std::string LastFreeSupplyClaimDayUtc;
    bool Level20MigrationCompleted = false;
    int64_t Level20RefundGold = 0;
    int64_t Level20RefundPendingGold = 0;
    // Every match whose result was recorded, kept for good: a result collected again long after
    // (past the window of transaction ids) pays nothing.
    std::vector<std::string> RecordedMatchIds;
    FlashSaleProgressData FlashSale;

    // A new player's profile (no save file yet).
    static PlayerProfile CreateDefault(const std::vector<std::string>& allUnitIds, std::string_view playerId);
    // The new-account profile of the commercial defaults.
    static PlayerProfile CreateCommercialDefault(const std::vector<std::string>& allUnitIds, std::string_view playerId);
    // Up to five starter heroes, the preferred ones first.
    static std::vector<std::string> ResolveStarterRoster(const std::vector<std::string>& allUnitIds);

    // Lookups. The references stay valid until the list they point into grows.
    MonthlyAgreementProgressData* MonthlyAgreementFor(std::string_view agreementId);
    UnitProgressionEntry& ProgressionFor(std::string_view unitId);
    InventoryEntry& InventoryFor(std::string_view itemId);
    std::string EquippedCosmeticFor(std::string_view type) const;
    void SetEquippedCosmetic(std::string_view type, std::string_view cosmeticId);
    MissionProgressEntry* FindMission(std::string_view missionId);
    MissionProgressEntry& MissionFor(std::string_view missionId);
    GachaPoolProgressEntry& GachaFor(std::string_view poolId);

    // Repairs the whole tree after migrating it from older versions.
    void Normalize(const std::vector<std::string>& allUnitIds, std::string_view authoritativePlayerId);
    // A lineup of at most 5 owned heroes, filled up from the owned ones.
    static std::vector<std::string> NormalizeLineup(const std::vector<std::string>& source,
                                                    const std::vector<std::string>& unlockedIds,
                                                    const std::vector<std::string>& availableIds);
    void NormalizeCosmeticEquipment();
    void SynchronizeLegacyCosmetic(std::string_view type, std::string& legacyValue);

private:
    const EquippedCosmeticEntry* EquippedEntry(std::string_view type) const;
};

void FromJson(const Platform::Json::json& j, UnitProgressionEntry& value);
Platform::Json::json ToJson(const UnitProgressionEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const UnitProgressionEntry& value);
void FromJson(const Platform::Json::json& j, PlayerCurrencies& value);
Platform::Json::json ToJson(const PlayerCurrencies& value);
void WriteJson(Platform::Json::JsonWriter& writer, const PlayerCurrencies& value);
void FromJson(const Platform::Json::json& j, PlayerSettingsData& value);
Platform::Json::json ToJson(const PlayerSettingsData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const PlayerSettingsData& value);
void FromJson(const Platform::Json::json& j, ExternalAccountLinkData& value);
Platform::Json::json ToJson(const ExternalAccountLinkData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const ExternalAccountLinkData& value);
void FromJson(const Platform::Json::json& j, InventoryEntry& value);
Platform::Json::json ToJson(const InventoryEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const InventoryEntry& value);
void FromJson(const Platform::Json::json& j, TeamPreset& value);
Platform::Json::json ToJson(const TeamPreset& value);
void WriteJson(Platform::Json::JsonWriter& writer, const TeamPreset& value);
void FromJson(const Platform::Json::json& j, EquippedCosmeticEntry& value);
Platform::Json::json ToJson(const EquippedCosmeticEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const EquippedCosmeticEntry& value);
void FromJson(const Platform::Json::json& j, CampaignProgressData& value);
Platform::Json::json ToJson(const CampaignProgressData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const CampaignProgressData& value);
void FromJson(const Platform::Json::json& j, PeriodicTrialProgressData& value);
Platform::Json::json ToJson(const PeriodicTrialProgressData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const PeriodicTrialProgressData& value);
void FromJson(const Platform::Json::json& j, LeagueData& value);
Platform::Json::json ToJson(const LeagueData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const LeagueData& value);
void FromJson(const Platform::Json::json& j, MissionProgressEntry& value);
Platform::Json::json ToJson(const MissionProgressEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const MissionProgressEntry& value);
void FromJson(const Platform::Json::json& j, GachaPoolProgressEntry& value);
Platform::Json::json ToJson(const GachaPoolProgressEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const GachaPoolProgressEntry& value);
void FromJson(const Platform::Json::json& j, GachaHistoryEntry& value);
Platform::Json::json ToJson(const GachaHistoryEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const GachaHistoryEntry& value);
void FromJson(const Platform::Json::json& j, BattlePassProgressData& value);
Platform::Json::json ToJson(const BattlePassProgressData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const BattlePassProgressData& value);
void FromJson(const Platform::Json::json& j, MonthlyAgreementProgressData& value);
Platform::Json::json ToJson(const MonthlyAgreementProgressData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const MonthlyAgreementProgressData& value);
void FromJson(const Platform::Json::json& j, FlashSaleClaimEntry& value);
Platform::Json::json ToJson(const FlashSaleClaimEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const FlashSaleClaimEntry& value);
void FromJson(const Platform::Json::json& j, FlashSaleProgressData& value);
Platform::Json::json ToJson(const FlashSaleProgressData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const FlashSaleProgressData& value);
void FromJson(const Platform::Json::json& j, PlayerProfile& value);
Platform::Json::json ToJson(const PlayerProfile& value);
void WriteJson(Platform::Json::JsonWriter& writer, const PlayerProfile& value);

} // namespace Pelloran::Core::Profile
