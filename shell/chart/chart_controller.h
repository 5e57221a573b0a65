#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/battle/star_expedition.h"
#include "core/records/match_enums.h"
#include "screens/chart/star_chart_view.h"
#include "shell/context/area_context.h"

namespace Pelloran::Screens::Battle {
class BattleAdvice;
class BattleResultModalView;
} // namespace Pelloran::Screens::Battle
namespace Pelloran::Core::Records {
struct MatchSnapshot;
}
namespace Pelloran::Core::Profile {
struct FieldReport;
}

namespace Pelloran::Shell {

// Owns the star chart, the day's expedition and the advice of a lost battle.
class ChartController final : public IChartArea {
public:
    explicit ChartController(IAreaContext& context) : context_(context) {}
    ChartController(const ChartController&) = delete;
    ChartController& operator=(const ChartController&) = delete;

    // The star chart on a tab and page; the Today tab's first page; the guide tab.
    void OpenChart(Screens::Chart::ChartTab tab, int32_t page) override;
    void OpenStarChart() override { OpenChart(Screens::Chart::ChartTab::Today, 0); }
    void GoToGuide() override { OpenChart(Screens::Chart::ChartTab::Guide, 0); }
    // Told every context the chart is built from (tests read the callbacks here).
    std::function<void(const Screens::Chart::ChartContext&, Screens::Chart::ChartTab, int32_t)> chartBuilt;

    // The day's expedition from the route the chart showed; the battle header while one is active; the
    // summary after its battle (records the seals, offers the retry).
    void BeginDaily(const Core::Battle::StarExpedition& shown);
    std::string ExpeditionHeading() const override;
    void ShowExpeditionSummary(Core::Records::MatchOutcome outcome, std::string_view playerId) override;
    // The route handed to the next battle screen, which takes it (pending becomes active there).
    const std::optional<Core::Battle::StarExpedition>& PendingExpedition() const { return pendingExpedition_; }
    bool HasPendingExpedition() const override { return pendingExpedition_.has_value(); }
    void SetPendingExpedition(Core::Battle::StarExpedition route) override { pendingExpedition_ = std::move(route); }
    std::optional<Core::Battle::StarExpedition> TakePendingExpedition() override {
        return std::exchange(pendingExpedition_, {});
    }
    // A new screen begins: a route whose battle never opened (its curtain cut short by another screen)
    // is no later battle's.
    void OnBeginScreen(std::string_view name);

    // The advice of a lost battle on its result modal, with what its practice buttons open.
    void AttachBattleAdvice(Screens::Battle::BattleResultModalView* result, const Core::Records::MatchSnapshot* final,
                            std::string_view localId, Core::Records::MatchOutcome outcome, bool fixedTeam,
                            const Core::Profile::FieldReport* recorded) override;
    // Where the advice's practice leads: a lesson, the hero's exhibition, the relay lesson or the crew chart.
    void FollowBattleAdvice(const Screens::Battle::BattleAdvice& plan);

private:
    IAreaContext& context_;
    std::optional<Core::Battle::StarExpedition> pendingExpedition_;
};

} // namespace Pelloran::Shell
