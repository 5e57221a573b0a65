#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battlepass/service/battle_pass_service.h"
#include "platform/canvas/node.h"
#include "screens/pass/battle_pass_screen_view.h"
#include "screens/pass/trophy_road_screen_view.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the battle pass with its collector track and claims, and the trophy road.
class PassController final : public IPassArea {
public:
    explicit PassController(IAreaContext& context) : context_(context) {}
    PassController(const PassController&) = delete;
    PassController& operator=(const PassController&) = delete;

    // The battle pass, its collector track and its claims; the seals of the claims being shown.
    static constexpr std::string_view BattlePassScreenName = "BattlePassScreen";
    static constexpr std::string_view CollectorPassProduct = Core::BattlePass::BattlePassService::CollectorProductId;
    using PassClaim = std::pair<int32_t, bool>;
    void ShowBattlePass() override;
    void RefreshBattlePass() override;
    void PurchasePremiumPass();
    void ClaimBattlePass(int32_t level, bool premium);
    void ClaimAllBattlePass();
    void ClaimPassRewards(std::function<void()> returnTo) override;
    std::function<void()> ShowPassSeals(std::function<void()> show, const std::vector<PassClaim>& claims);
    bool IsFreshPassSeal(int32_t level, bool premium) const override;
    // The store's price of the collector track now, none when it cannot be bought at this moment.
    std::optional<std::string> CollectorPassPrice() const;
    // The pass page's offer refresher belongs to the page a new screen replaces.
    void OnBeginScreen() { refreshPassOffer_ = nullptr; }
    // What builds the two pages from the contexts the shell fills; the screens' own views when empty
    // (tests put a recording builder here).
    std::function<Screens::Pass::BattlePassScreenView::ScreenRefresher(Platform::Canvas::Node&,
                                                                       const Screens::Pass::BattlePassScreenContext&)>
        buildBattlePassPage;
    std::function<std::function<void()>(Platform::Canvas::Node&, const Screens::Pass::TrophyRoadScreenContext*)>
        buildTrophyRoadPage;
    // The trophy road; its refresh stays with the shell and does nothing once the page is gone.
    static constexpr std::string_view TrophyRoadScreenName = "TrophyRoadScreen";
    void ShowTrophyRoad() override;
    void ClaimTrophyRoad(std::string_view milestoneId);
    void ClaimAllTrophyRoad();
    void RefreshTrophyRoad() override;

private:
    IAreaContext& context_;
    std::function<bool()> refreshPassOffer_;
    std::set<PassClaim> freshPassSeals_;
    std::function<void()> refreshTrophyRoad_;
};

} // namespace Pelloran::Shell
