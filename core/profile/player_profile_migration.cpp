/*
 * Brings a loaded profile up to the current version in place. Migrate settles on one stored
 * version number, runs each step whose bound that number does not exceed, then runs the repairs
 * that apply to profiles of every version, and stamps both version fields at the end. The steps
 * pass data on only through the profile's fields, so their order matters: old single fields are
 * copied into the newer records before those records are repaired.
 */
#include "core/profile/player_profile_migration.h"

#include <algorithm>
#include <limits>

#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

namespace Text = Platform::Text;

namespace {

constexpr std::string_view PurpleSword = "BallVisual_PurpleSword";
constexpr std::string_view PurpleSwordAlias = "BallVisual_ruzezire";

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Presets arrived with version 9: older files get one preset holding the old lineup.
void MigrateTeams(PlayerProfile& profile) {
    if (!profile.Teams.empty()) {
        TeamPreset& first = profile.Teams.front();
        if (Text::IsBlank(first.PresetId)) first.PresetId = "team-1";
        // An old file without a lineup keeps what its preset holds.
        if (!profile.Team.empty()) first.UnitIds = profile.Team;
    } else {
        profile.Teams.push_back(TeamPreset{"team-1", "隊伍 1", profile.Team});
    }
    // Set after both branches, because the first preset may have received its id only just above.
    profile.ActiveTeamPresetId = profile.Teams.front().PresetId;
}

} // namespace

void PlayerProfileMigration::NormalizeDamageNumbers(PlayerSettingsData& settings) {
    const auto mode = settings.DamageNumberMode;
    // A valid mode wins over the older flag; the flag decides only when the mode is none of the
    // three. Stationary with the flag false gives flag true, while an unknown mode with the flag
    // false gives Off.
    if (mode != DamageNumberDisplayMode::Floating && mode != DamageNumberDisplayMode::Stationary &&
        mode != DamageNumberDisplayMode::Off)
        settings.DamageNumberMode =
            settings.DamageNumbers ? DamageNumberDisplayMode::Floating : DamageNumberDisplayMode::Off;
    settings.DamageNumbers = settings.DamageNumberMode != DamageNumberDisplayMode::Off;
}

void PlayerProfileMigration::Migrate(PlayerProfile* profile) {
    if (profile == nullptr) return;
    PlayerProfile& p = *profile;
    // A SaveVersion below 1 counts as not set. With SaveVersion 0 and SchemaVersion 7, v is 7, so
    // the steps bounded by 16, 7, 8, 9 and 10 run and the rating step, bounded by 5, does not.
    const int32_t v = p.SaveVersion >= 1 ? p.SaveVersion : p.SchemaVersion;

    if (v <= 16) {
        if (Text::IsBlank(p.AvatarUnitId)) p.AvatarUnitId = "flare";
    }
    if (v <= 5) {
        if (p.PvPRating < 1) p.PvPRating = 1000;
    }
    if (v <= 7) {
        p.Settings.MusicEnabled = true;
        p.Settings.SoundEnabled = true;
        p.Settings.TargetFrameRate = 60;
    }
    if (v <= 8) MigrateTeams(p);
    if (v <= 9) {
        MigrateLegacyCosmetic(p, "UnitAppearance", p.EquippedBallVisual);
        MigrateLegacyCosmetic(p, "BattlefieldSkin", p.EquippedBattlefield);
    }
    if (v <= 10) {
        // For a file this old the flag alone counts. Without this step NormalizeDamageNumbers
        // would accept whatever valid mode the record holds and overwrite the flag from it.
        p.Settings.DamageNumberMode =
            p.Settings.DamageNumbers ? DamageNumberDisplayMode::Floating : DamageNumberDisplayMode::Off;
    }
    // Versions 11 to 14 only added lists and records, which every profile here already has; so did the
    // flash-sale record, which an older file reads as a day not yet visited.

    NormalizeDamageNumbers(p.Settings);
    // Comes after the cosmetic step, which may just have copied an alias into the owned and
    // equipped lists.
    NormalizeKnownCosmeticAliases(p);
    ReconcileLegacyUnitCopies(p);
    ApplyLevel20Migration(p);
    p.SchemaVersion = PlayerProfile::CurrentSchemaVersion;
    p.SaveVersion = PlayerProfile::CurrentSaveVersion;
}

void PlayerProfileMigration::MigrateLegacyCosmetic(PlayerProfile& profile, std::string_view type,
                                                   std::string_view cosmeticId) {
    if (Text::IsBlank(cosmeticId)) return;
    const std::string id(cosmeticId); // the caller may pass one of the profile's own fields
    profile.SetEquippedCosmetic(type, id);
    if (!Contains(profile.OwnedCosmetics, id)) profile.OwnedCosmetics.push_back(id);
}

void PlayerProfileMigration::NormalizeKnownCosmeticAliases(PlayerProfile& profile) {
    // The alias stays in the owned list and the current id is added beside it; equipped values are
    // replaced outright.
    if (Contains(profile.OwnedCosmetics, PurpleSwordAlias) && !Contains(profile.OwnedCosmetics, PurpleSword))
        profile.OwnedCosmetics.emplace_back(PurpleSword);
    if (profile.EquippedBallVisual == PurpleSwordAlias) profile.EquippedBallVisual = PurpleSword;
    for (EquippedCosmeticEntry& entry : profile.EquippedCosmetics)
        if (entry.Type == "UnitAppearance" && entry.CosmeticId == PurpleSwordAlias) entry.CosmeticId = PurpleSword;
}

void PlayerProfileMigration::ReconcileLegacyUnitCopies(PlayerProfile& profile) {
    for (UnitProgressionEntry& unit : profile.Units) {
        const int32_t copies = std::max(0, unit.Copies);
        if (!Text::IsBlank(unit.UnitId)) {
            const std::string itemId = "unit_shard:" + Text::Trim(unit.UnitId);
            // With Copies 30 and two entries of 12 and 45 for the same shard, the total is 45: the
            // first entry takes it, the second is erased and Copies becomes 0. The next run then
            // compares 0 with 45 and keeps 45.
            int32_t largest = 0;
            bool matched = false;
            for (const InventoryEntry& entry : profile.Inventory) {
                if (entry.ItemId != itemId) continue;
                matched = true;
                largest = std::max(largest, std::max(0, entry.Amount));
            }
            // The larger value, not the sum: a second run must change nothing.
            const int32_t total = std::max(copies, largest);
            if (matched) {
                auto first = std::find_if(profile.Inventory.begin(), profile.Inventory.end(),
                                          [&](const InventoryEntry& e) { return e.ItemId == itemId; });
                first->Amount = total;
                const auto firstIndex = first - profile.Inventory.begin();
                // Entries of one item id can be told apart only by position, so the predicate
                // counts as it goes. The counter is captured by reference, so copies of the lambda
                // share it.
                size_t index = 0;
                std::erase_if(profile.Inventory, [&](const InventoryEntry& e) {
                    const bool drop = e.ItemId == itemId && static_cast<std::ptrdiff_t>(index) != firstIndex;
                    ++index;
                    return drop;
                });
            } else if (total >= 1) {
                profile.Inventory.push_back({itemId, total});
            }
        }
        // Cleared once the count lives in the inventory; a unit with a blank id is cleared too,
        // without an entry.
        unit.Copies = 0;
    }
}

void PlayerProfileMigration::ApplyLevel20Migration(PlayerProfile& profile) {
    using Units::UnitPermanentProgressionRules;
    if (!profile.Level20MigrationCompleted) {
        int64_t refund = 0;
        for (UnitProgressionEntry& unit : profile.Units) {
            // The refund has to be read from the old level, before the clamp below removes the
            // excess. The completed flag keeps this loop from running twice.
            refund = Platform::Numbers::CheckedAdd(
                refund, int64_t{UnitPermanentProgressionRules::LegacyExcessLevelRefund(unit.Level)});
            unit.Level = UnitPermanentProgressionRules::ClampLevel(unit.Level);
        }
        profile.Level20RefundGold = refund;
        profile.Level20RefundPendingGold = refund;
        profile.Level20MigrationCompleted = true;
    }
    // What does not fit under the balance limit stays pending for later loads.
    const int64_t gold = std::max<int64_t>(0, profile.Currencies.Gold);
    // With 2,147,483,000 gold and 1,000 pending, the room is 647: 647 is paid and 353 stays
    // pending. The sum therefore cannot pass the int32 maximum, and a negative pending amount pays
    // nothing.
    const int64_t room = std::max<int64_t>(0, std::numeric_limits<int32_t>::max() - gold);
    const int64_t paid = std::min(room, std::max<int64_t>(0, profile.Level20RefundPendingGold));
    profile.Currencies.Gold = static_cast<int32_t>(gold + paid);
    profile.Level20RefundPendingGold -= paid;
}

} // namespace Pelloran::Core::Profile
