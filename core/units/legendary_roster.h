#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/constellation_definition.h"
#include "core/units/unit_enums.h"

namespace Pelloran::Core::Units {
class BallVisualDefinition;
}

namespace Pelloran::Core::Units {

class UnitDefinition;

// The 15 legendary heroes and the builder that turns one into a complete definition.
struct LegendaryRoster {
    struct Entry {
        std::string Id;
        std::string Name;
        // "#" and six hexadecimal digits.
        std::string Hex;
        // The mechanic's title.
        std::string Title;
        std::string Description;
        UnitMechanicKind Mechanic;
        UnitRole Role;
        float Attack;
        float Rate;
        float Magnitude;
        float Secondary;
        float Duration;
        int32_t Cadence;

        Entry(std::string id, std::string name, std::string hex, UnitMechanicKind mechanic, UnitRole role, float attack,
              float rate, float magnitude, float secondary, float duration, int32_t cadence, std::string title,
              std::string description);
    };

    static constexpr std::string_view Version = "star-vanguard-01";

    static const std::vector<Entry>& Entries();
    static const std::set<std::string, std::less<>>& Ids();

    static bool Contains(std::string_view id);
    static bool IsLegendaryMechanic(UnitMechanicKind kind);
    static const Entry* Find(std::string_view id);
    static void Configure(UnitDefinition& unit, const Entry& entry,
                          std::shared_ptr<const Units::BallVisualDefinition> visual);
    static std::vector<ConstellationNodeDefinition> CreateConstellations(const Entry& entry);
    static std::string StrengthDescription(const Entry& entry);
};

} // namespace Pelloran::Core::Units
