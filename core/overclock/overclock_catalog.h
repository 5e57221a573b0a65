#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/overclock/overclock_module_definition.h"

namespace Pelloran::Core::Overclock {

// Every module and amplifier of the game, built in code once on first use and read-only afterwards.
struct OverclockCatalog {
    static constexpr std::string_view ModulePool = "overclock-modules";
    static constexpr std::string_view AmplifierPool = "overclock-amplifiers";
    static constexpr int32_t SingleCost = 300;
    static constexpr int32_t TenCost = 2900;
    static constexpr int32_t MaximumAmplifiers = 1;
    static constexpr float ThunderBladeStopSeconds = 3.0f;
    static constexpr std::string_view RevolverId = "oc-revolver-s";
    static constexpr float RevolverAttackBonus = 0.2f;
    static constexpr float RevolverResistanceBonus = 0.25f;
    static constexpr float RevolverAttackRate = 0.96f;
    static constexpr float RevolverCriticalDamageFactor = 0.5f;

    // Draw weights per tier C, B, A, S, out of 10000.
    static constexpr std::array<int32_t, 4> ModuleWeights = {5000, 3200, 1700, 100};
    static constexpr std::array<int32_t, 4> AmplifierWeights = {5000, 2600, 2200, 200};

    // Every definition in build order.
    static const std::vector<OverclockModuleDefinition>& All();
    // Exact, case-sensitive; nullptr for an unknown or empty id.
    static const OverclockModuleDefinition* Find(std::string_view id);

    static bool IsPool(std::string_view pool);
    static int32_t TierWeight(OverclockTier tier, bool amplifier);
    // A roll outside 0..9999 throws ArgumentOutOfRangeError for "roll".
    static OverclockTier TierForRoll(int32_t roll, bool amplifier);
    // "S 1%　A 17%　B 32%　C 50%" for the module pool.
    static std::string OddsLabel(bool amplifier);
    static bool Fits(const OverclockModuleDefinition* module, OverclockSlot slot);
};

} // namespace Pelloran::Core::Overclock
