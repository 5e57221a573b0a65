#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/unit_progression_service.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_enums.h"

namespace Pelloran::Core::Battle {
class BattleRulesDefinition;
}
namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Screens::Heroes {

// One constellation rank of a hero as its detail screen shows it.
struct ConstellationNodeViewModel {
    std::string Id;
    std::string Name;
    std::string Description;
    // Absent when the definition's cost is below 1.
    std::optional<int32_t> ShardCost;
    bool Unlocked = false;
};

struct UnitDetailViewModel {
    std::shared_ptr<const Core::Units::UnitDefinition> Definition;
    Core::Profile::UnitProgressionEntry Progression;
    Core::Profile::UnitUpgradePreview Upgrade;
    float CritRate = 0.04f;
    float CritDamage = 1.5f;
    std::string PassiveName;
    std::string PassiveDescription;
    int32_t Shards = 0;
    // At most five, in the definition's order.
    std::vector<ConstellationNodeViewModel> Constellations;
};

// A hero's detail from its definition and the current profile; reads only.
class UnitDetailPresenter {
public:
    // The rules may be absent (the default critical values are then used).
    UnitDetailPresenter(const Core::Profile::PlayerService* players,
                        const Core::Profile::UnitProgressionService* progression,
                        std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules);

    UnitDetailViewModel Build(std::shared_ptr<const Core::Units::UnitDefinition> definition) const;

    static std::string PassiveName(Core::Units::UnitPassiveKind kind);
    static std::string PassiveDescription(const Core::Units::UnitDefinition& unit);

private:
    const Core::Profile::PlayerService* players_;
    const Core::Profile::UnitProgressionService* progression_;
    std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules_;
};

} // namespace Pelloran::Screens::Heroes
