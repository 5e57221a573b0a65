#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "screens/heroes/unit_detail_presenter.h"
#include "screens/heroes/unit_detail_tabs_context.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the hero detail screen: attributes, upgrades, constellations and cosmetics.
class HeroDetailController final : public IHeroDetailArea {
public:
    explicit HeroDetailController(IAreaContext& context) : context_(context) {}
    HeroDetailController(const HeroDetailController&) = delete;
    HeroDetailController& operator=(const HeroDetailController&) = delete;

    // The hero detail screen on a tab; after an unlock on the rank just unlocked, which it celebrates.
    void ShowUnitDetail(std::string_view unitId, std::string_view tabId) override { OpenStarFolio(unitId, tabId, 0); }
    void OpenUnitCosmetics(std::string_view unitId) { OpenStarFolio(unitId, "overclock", 0); }
    void OpenStarFolio(std::string_view unitId, std::string_view initialTabId, int32_t unlockedRank) override;
    Screens::Heroes::UnitDetailTabsContext BuildUnitDetailTabs(const Screens::Heroes::UnitDetailViewModel& model,
                                                               std::string_view initialTabId) override;
    // Only a preview that still matches the hero's level upgrades, so a repeated tap spends once.
    void RequestUnitUpgrade(std::string_view unitId, const std::optional<Core::Profile::UnitUpgradePreview>& preview);
    void ApplyUnitUpgrade(std::string_view unitId);
    void RequestConstellationUnlock(std::string_view unitId) { RequestConstellationUnlockWithResult(unitId, nullptr); }
    void RequestConstellationUnlockWithResult(std::string_view unitId, std::function<void(bool)> completed);
    const std::string& SelectedDetailUnitId() const override { return selectedDetailUnitId_; }
    void SetSelectedDetailUnitId(std::string_view unitId) override { selectedDetailUnitId_ = std::string(unitId); }

private:
    IAreaContext& context_;
    // The hero the detail screen was last opened for, or the hub's hero for its cosmetics.
    std::string selectedDetailUnitId_;
};

} // namespace Pelloran::Shell
