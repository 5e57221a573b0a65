#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/profile/player_profile.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_enums.h"

// The hero collection's view of one hero. It reads the player profile, so it lives beside it.
namespace Pelloran::Core::Profile {

class IUnitCollectionQueryItem {
public:
    virtual ~IUnitCollectionQueryItem() = default;
    virtual const Units::UnitDefinition* Definition() const = 0;
    virtual std::string UnitId() const = 0;
    virtual std::string Name() const = 0;
    virtual Units::UnitRole Role() const = 0;
    virtual Units::UnitRarity Rarity() const = 0;
    virtual int32_t Level() const = 0;
    virtual float Power() const = 0;
    virtual bool IsObtained() const = 0;
    virtual bool CanUpgrade() const = 0;
};

class UnitCollectionQueryItem final : public IUnitCollectionQueryItem {
public:
    using PowerSelector = std::function<float(const Units::UnitDefinition&, const Profile::UnitProgressionEntry&)>;
    using UpgradeSelector = std::function<bool(const Units::UnitDefinition&, const Profile::UnitProgressionEntry&)>;

    // A missing definition is an argument error; the level is at least 1.
    UnitCollectionQueryItem(std::shared_ptr<const Units::UnitDefinition> definition, bool isObtained, int32_t level,
                            float power, bool canUpgrade);

    // The item of one hero as the profile has it; without selectors the power is the base attack
    // and the hero cannot be upgraded.
    static std::shared_ptr<UnitCollectionQueryItem> FromProfile(std::shared_ptr<const Units::UnitDefinition> definition,
                                                                const Profile::PlayerProfile* profile,
                                                                const PowerSelector& powerSelector = {},
                                                                const UpgradeSelector& upgradeSelector = {});

    const Units::UnitDefinition* Definition() const override { return definition_.get(); }
    std::string UnitId() const override { return definition_->Id(); }
    std::string Name() const override { return definition_->DisplayName(); }
    // The authored role, or the derived one for an automatic role.
    Units::UnitRole Role() const override;
    Units::UnitRarity Rarity() const override { return definition_->Rarity(); }
    int32_t Level() const override { return level_; }
    float Power() const override { return power_; }
    bool IsObtained() const override { return isObtained_; }
    bool CanUpgrade() const override { return canUpgrade_; }

private:
    std::shared_ptr<const Units::UnitDefinition> definition_;
    int32_t level_;
    float power_;
    bool isObtained_;
    bool canUpgrade_;
};

} // namespace Pelloran::Core::Profile
