#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Battle {

class EnemyDefinition;

// The seven versus bosses; a boss's skill number is its position, 1 to 7.
struct PvpBossCatalog {
    struct Boss {
        std::string_view EnemyId;
        std::string_view Name;
        std::string_view SkillText;
    };

    static constexpr int32_t Count = 7;
    static const std::array<Boss, 7>& Bosses();

    // A number outside 1..7 is an IndexOutOfRangeError.
    static const std::string& IdFor(int32_t skillNumber);
    static const std::string& NameFor(int32_t skillNumber);
    static const std::string& SkillTextFor(int32_t skillNumber);
    // 1..7 for a versus boss id (ordinal), 0 for any other.
    static int32_t SkillFor(std::string_view enemyId);

    // Where the featured boss of that skill sits in a co-op roster. A skill number without a
    // catalogue boss (outside 1..7) or a boss the roster lacks is an InvalidOperationError
    // "Featured boss missing from roster." rather than an index fault.
    static int32_t FeaturedRosterPosition(const std::vector<std::shared_ptr<const EnemyDefinition>>& roster,
                                          int32_t skill);
};

} // namespace Pelloran::Core::Battle
