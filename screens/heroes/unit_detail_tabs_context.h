#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/unit_progression_service.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_stat_presented_value.h"
#include "screens/collection/personalization_view.h"
#include "screens/modules/overclock_equipment_view.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::Screens::Heroes {

// One constellation node of a hero as the detail pages show it.
struct UnitDetailConstellationNodeContext {
    std::string Id;
    int32_t Index = 0; // position from 1
    std::string Name;
    std::string Description;
    std::string Effect; // the star-fate extra text; may be empty
    std::string RequiredResource;
    int32_t ShardsOwned = 0;
    std::optional<int32_t> ShardsRequired;
    bool Unlocked = false;
    bool CanUnlock = false;
};

// The inputs of a hero's detail pages, filled by the shell; the pages report intent through the
// callbacks.
struct UnitDetailTabsContext {
    std::shared_ptr<const Core::Units::UnitDefinition> Definition;
    std::optional<Core::Profile::UnitProgressionEntry> Progression;
    std::optional<Core::Profile::UnitUpgradePreview> Upgrade;
    float CritRate = 0.04f;
    float CritDamage = 1.5f;
    std::string PassiveName;
    std::string PassiveDescription;
    std::vector<Core::Units::UnitStatPresentedValue> PresentedStats;
    std::vector<UnitDetailConstellationNodeContext> Constellations;
    // The look shown for the hero; none for its default.
    std::shared_ptr<const Core::Units::BallVisualDefinition> Portrait;
    int32_t JustUnlocked = 0;
    std::optional<Collection::PersonalizationContext> Cosmetics;
    std::shared_ptr<Modules::OverclockEquipmentContext> Overclock;
    // Replaced by the tabs' own theme for the hero when they are built.
    const UI::UIThemeDefinition* Theme = nullptr;
    std::function<void(const std::string& unitId)> ShowRoutes;
    std::function<void(const std::string& unitId, const Core::Profile::UnitUpgradePreview& preview)>
        RequestUpgradeConfirmation;
    std::function<void(const std::string& unitId)> RequestExhibition;
    std::function<void(const std::string& unitId)> RequestConstellationUnlock;
    std::function<void(const std::string& unitId, std::function<void(bool completed)> done)>
        RequestConstellationUnlockResult;
    std::function<void()> RequestClose;
    std::string InitialTabId = "attributes";
};

} // namespace Pelloran::Screens::Heroes
