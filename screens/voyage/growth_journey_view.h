#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Profile {

struct PlayerProfile;

} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Progression {

class IGrowthJourneyService;

} // namespace Pelloran::Core::Progression
namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Screens::Voyage {

class FirstWeek;

// What the shell gives the growth journey; every change goes back through a command.
struct GrowthJourneyContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    Core::Progression::IGrowthJourneyService* Service = nullptr;
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> Units;
    std::function<bool(int32_t day)> CompletedStep;
    std::function<void(int32_t day)> VisitStep;
    std::function<void(int32_t day)> ClaimDay;
    std::function<void()> ClaimDaily;
    std::function<void(const std::string& unitId)> RedeemLegendary;
    std::function<void(const std::string& unitId, int32_t amount)> RedeemShards;
    std::function<void()> Close;
    std::string InitialTabId = "journey";
};

// The new player's supply page: the seven-day chart over three tabs (journey, legendary, shards).
// While a command is on its way its button reads "處理中"; `CompleteCommand` clears them all.
class GrowthJourneyView final : public Platform::Canvas::Component {
public:
    static constexpr std::string_view ScreenName = "GrowthJourneyScreen";
    static constexpr std::string_view BackdropResource = "UI/LobbyBackgrounds/CelestialPlaza";

    struct DayCard {
        int32_t Day = 0;
        Platform::Canvas::Node* Root = nullptr;
        Platform::Canvas::Image* Shade = nullptr;
        Platform::Canvas::Button* Claim = nullptr;
        Platform::Canvas::Text* Status = nullptr;
    };
    struct ChoiceCard {
        Platform::Canvas::Node* Root = nullptr;
        std::shared_ptr<const Core::Units::UnitDefinition> Unit;
        Platform::Canvas::Text* Status = nullptr;
        Platform::Canvas::Button* Action = nullptr;
    };

    GrowthJourneyView();
    ~GrowthJourneyView() override;

    // Adds the view to root and builds it on `InitialTabId`; without a context, profile or service the
    // kit's state card "補給暫時無法開啟" instead (the answer is then none).
    static GrowthJourneyView* Build(Platform::Canvas::Node& root, const GrowthJourneyContext* context);

    bool SelectTab(std::string_view id);
    void SelectDay(int32_t day);
    void FocusSeventh();
    void FocusHero(std::string_view id);
    void Go(int32_t day);
    void CompleteCommand(const Core::Profile::PlayerProfile* profile);
    void Refresh(const GrowthJourneyContext& context);

    const std::string& SelectedTabId() const { return selectedTabId_; }
    int32_t SelectedShardAmount() const;
    bool Pending(std::string_view key) const { return pendingCommands_.contains(key); }
    // The chart at the top, the day rows in their shown order and the choice cards, for the shell's
    // captures and the tests.
    FirstWeek* Plan() const { return plan_.get(); }
    const std::vector<DayCard>& DayCards() const { return dayCards_; }
    const std::vector<ChoiceCard>& LegendaryCards() const { return legendaryCards_; }
    const std::vector<ChoiceCard>& ShardCards() const { return shardCards_; }
    Platform::Canvas::Slider* ShardQuantity() const { return shardQuantity_; }
    Platform::Canvas::Button* RedeemButton() const { return redeemShards_; }
    Platform::Canvas::Button* DailyClaim() const { return dailyClaim_; }

private:
    void Lay(Platform::Canvas::Node& root);
    void LayJourney(Platform::Canvas::Node& pane);
    void LayLegendary(Platform::Canvas::Node& pane);
    void LayShards(Platform::Canvas::Node& pane);
    ChoiceCard Card(Platform::Canvas::Node& list, std::string_view prefix,
                    std::shared_ptr<const Core::Units::UnitDefinition> hero, bool shard, std::function<void()> action);
    bool Choose(std::string_view id, bool animate);
    void Dispatch(const std::string& key, std::function<void()> command);
    void Redraw();
    void CentreSeventh();
    void LabelRedeem();
    void ConfirmShards();
    const Core::Units::UnitDefinition* SelectedShardHero() const;

    GrowthJourneyContext context_;
    std::unique_ptr<FirstWeek> plan_;
    std::map<std::string, Platform::Canvas::Node*, std::less<>> panes_;
    std::map<std::string, Platform::Canvas::Button*, std::less<>> tabs_;
    std::vector<DayCard> dayCards_;
    std::vector<ChoiceCard> legendaryCards_;
    std::vector<ChoiceCard> shardCards_;
    std::set<std::string, std::less<>> built_;
    Platform::Canvas::Node* journeyList_ = nullptr;
    Platform::Canvas::Node* legendaryList_ = nullptr;
    Platform::Canvas::Node* shardList_ = nullptr;
    Platform::Canvas::Text* ticketBalance_ = nullptr;
    Platform::Canvas::Text* shardSelection_ = nullptr;
    Platform::Canvas::Text* shardBalance_ = nullptr;
    Platform::Canvas::Button* dailyClaim_ = nullptr;
    Platform::Canvas::Button* redeemShards_ = nullptr;
    Platform::Canvas::Slider* shardQuantity_ = nullptr;
    int32_t availableShardChoices_ = 0;
    std::set<std::string, std::less<>> pendingCommands_;
    std::string selectedTabId_;
    std::string selectedShardId_;
};

} // namespace Pelloran::Screens::Voyage
