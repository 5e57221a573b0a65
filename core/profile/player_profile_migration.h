#pragma once

#include <string_view>

#include "core/profile/player_profile.h"

namespace Pelloran::Core::Profile {

// Upgrades profiles written by older versions of the game, step by step, and applies the
// conversions that run on every load. Running it again on its own output changes nothing.
struct PlayerProfileMigration {
    static void Migrate(PlayerProfile* profile);
    static void Migrate(PlayerProfile& profile) { Migrate(&profile); }

    static void MigrateLegacyCosmetic(PlayerProfile& profile, std::string_view type, std::string_view cosmeticId);
    static void NormalizeKnownCosmeticAliases(PlayerProfile& profile);
    // Legacy duplicate counts become hero shard counters.
    static void ReconcileLegacyUnitCopies(PlayerProfile& profile);
    // The permanent level cap of 20, with the gold of the levels above it refunded.
    static void ApplyLevel20Migration(PlayerProfile& profile);

    // The damage-number mode made valid and the flag kept equal to it.
    static void NormalizeDamageNumbers(PlayerSettingsData& settings);
};

} // namespace Pelloran::Core::Profile
