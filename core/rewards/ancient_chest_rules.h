#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Overclock {
struct OverclockProfileData;
}

// The chest rules sit with the profile, whose player service opens and credits the chests.
namespace Pelloran::Core::Rewards {

// One rolled prize: "gold", "diamonds", a bonus prize id or an overclock module id.
struct AncientChestPrize {
    std::string Id;
    int32_t Amount = 0;
};

// The co-op milestone chests: one per five waves of the best co-op run, up to wave 800.
struct AncientChestRules {
    struct BonusRow {
        int32_t Odds;
        std::string_view Id;
        int32_t Amount;
    };

    static constexpr std::string_view AmplifierChoice = "s_amplifier_choice";
    static constexpr int32_t MinGold = 2000;
    static constexpr int32_t MaxGold = 5000;
    static constexpr int32_t MinDiamonds = 3;
    static constexpr int32_t MaxDiamonds = 15;
    static constexpr int32_t Interval = 5;
    static constexpr int32_t LastWave = 800;
    static constexpr int32_t RollScale = 100000;
    // The most chests a profile can earn: 159 by waves and the last for the final wave.
    static constexpr int32_t MaximumChests = 160;

    // Odds out of RollScale, in the order they are rolled.
    static constexpr std::array<BonusRow, 8> Bonuses = {{
        {1000, "diamonds", 0},
        {800, "legendary_shard", 1},
        {600, "gacha_ticket", 1},
        {30, "random-amp-a", 1},
        {12, "random-amp-s", 1},
        {12, "s_amplifier_choice", 1},
        {12, "legendary_choice_token", 1},
        {1, "gacha_ticket", 20},
    }};
    static std::span<const BonusRow> BonusOdds() { return Bonuses; }

    // A draw: given n, an integer from 0 to n - 1.
    using Draw = std::function<int32_t(int32_t)>;

    static int32_t Earned(int32_t bestWave, bool completedFinalWave);
    // An S-tier amplifier module of the catalogue.
    static bool IsSelectable(std::string_view id);
    // Rolls count chests (1..160, else ArgumentOutOfRangeError for "count") and sums the prizes by
    // id in the order each id first appears. Throws OverflowError when a total passes int32.
    static std::vector<AncientChestPrize> Open(int32_t count, const Draw& next, bool tacticalGear);
    // The shown name of a prize id; empty for an id of no known prize, which is never shown as it is.
    static std::string PrizeName(std::string_view id);
    // Adds count of the module to the first inventory entry of that id, or a new entry.
    static void CreditModule(Overclock::OverclockProfileData& gear, std::string_view id, int32_t count);
};

} // namespace Pelloran::Core::Rewards
