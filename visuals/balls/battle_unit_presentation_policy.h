/*
 * Stateless questions about how a unit is shown, answered from its id, definition and formation.
 * The yes-or-no form goes through the mode resolver, so the two answers can't drift apart.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Core::Units {
// A forward declaration is enough, as this header passes the type by pointer; the .cpp includes
// the definition.
class UnitDefinition;
}
namespace Pelloran::Core::Battle {
class TaijiFormationState;
}

namespace Pelloran::Visuals {

enum class TaijiProjectileMode : int32_t { None = 0, Balanced = 1, CloudHands = 2 };

// Two presentation questions of battle units.
struct BattleUnitPresentationPolicy {
    // A cell shows its star-rank badge only when it holds a hero.
    static bool ShowsRankBadge(std::string_view unitId) { return !unitId.empty(); }
    static TaijiProjectileMode ResolveTaijiProjectileMode(const Core::Units::UnitDefinition* definition,
                                                          const Core::Battle::TaijiFormationState* formation,
                                                          float temporaryCloudHandsRemaining);
    // False for None as well as Balanced, so time remaining doesn't matter for other heroes.
    static bool UsesTaijiCloudHands(const Core::Units::UnitDefinition* definition,
                                    const Core::Battle::TaijiFormationState* formation,
                                    float temporaryCloudHandsRemaining) {
        return ResolveTaijiProjectileMode(definition, formation, temporaryCloudHandsRemaining) ==
               TaijiProjectileMode::CloudHands;
    }
};

} // namespace Pelloran::Visuals
