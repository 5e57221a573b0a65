#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/lane_records.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_command.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Screens::Battle {

class PvpArenaScene;
class BattleUpgradeCardView;
class DuelTacticsView;
class PvpMonsterShop;
class PvpDispatchStrip;

// The local player's side of the PvP arena: the controls under the lanes, their binding to the local
// lane of each accepted frame, and the one road every command takes to the authority. The arena never
// changes the match: it submits, ticks the authority a hair so the answer is in, and re-reads the frame.
// It owns the monster shop, the dispatch strip and the tactic picker. Main thread only.
class PvpArenaControls {
public:
    using MatchCommand = Core::Records::MatchCommand;
    using LaneSnapshot = Core::Records::LaneSnapshot;
    using MatchSnapshot = Core::Records::MatchSnapshot;
    using AcceptedCallback = std::function<void(const MatchCommand&)>;

    static constexpr size_t CardCount = 5;
    static constexpr float FeedbackSeconds = 0.85f;
    // How far Submit ticks the authority so an accepted command shows in the same frame.
    static constexpr float CommandTickSeconds = 0.0001f;
    static constexpr int32_t MaximumMergeRank = 7;
    // A tactic cast whose answer never comes (a dropped event) gives the picker back after this many
    // seconds of unscaled time.
    static constexpr float PendingTacticTimeoutSeconds = 5.0f;
    static constexpr Platform::Color Purple{0.12f, 0.35f, 0.62f, 1};
    static constexpr Platform::Color FeedbackFresh{1, 1, 1, 1};
    static constexpr Platform::Color FeedbackFading{0.68f, 0.84f, 1, 1};

    // Sets the scene's Submit, ShowFeedback, SubmitMerge and RequestSurrender roads.
    explicit PvpArenaControls(PvpArenaScene& scene);
    ~PvpArenaControls();
    PvpArenaControls(const PvpArenaControls&) = delete;
    PvpArenaControls& operator=(const PvpArenaControls&) = delete;

    // Once, after the round bar; the tactic picker comes only when the frame on screen enables tactics.
    void BuildControls();
    // With the local lane of every accepted frame.
    void BindControls(const LaneSnapshot& laneSnapshot);
    // Settles a tactic in flight from the frame's answer, then binds the picker (after the shop and strip).
    void BindTactics(const MatchSnapshot& frame, const LaneSnapshot* localLane);
    void ShowFeedback(std::string_view message);
    // Answers whether the authority accepted the command.
    bool Submit(MatchCommand& command, const AcceptedCallback& acceptedBeforeTick = {});
    void SubmitMerge(int32_t sourceSlot, int32_t targetSlot);
    void SubmitUpgrade(int32_t index, bool active);
    void RequestSurrender();
    void SubmitSurrender();
    // The team's upgrades in team order, then the lane's others; at most five, none null.
    const std::vector<const Core::Records::BattleUpgradeSnapshot*>& OrderUpgrades(const LaneSnapshot& laneSnapshot);

    // The feedback line's fade, each frame.
    void AdvanceFeedback(float delta);
    // Ages the tactic and dispatch in flight on unscaled time, ending them after their timeouts.
    void AdvancePending(float unscaledDelta);
    // The arena is going away: every later submit is refused.
    void Dispose();

    PvpMonsterShop& Shop() const { return *shop; }
    PvpDispatchStrip* DispatchStrip() const { return dispatchStrip.get(); }
    DuelTacticsView* Tactics() const { return tactics.get(); }
    Platform::Canvas::Node* ControlsRoot() const { return controlsRoot; }
    Platform::Canvas::Text* BattleGoldLabel() const { return battleGoldLabel; }
    Platform::Canvas::Button* SummonButton() const { return summonButton; }
    Platform::Canvas::Text* SummonCostLabel() const { return summonCostLabel; }
    Platform::Canvas::Text* FeedbackLabel() const { return feedbackLabel; }
    BattleUpgradeCardView* Card(size_t index) const;
    const std::optional<std::string>& CardUnitId(size_t index) const { return upgradeUnitIds.at(index); }
    int64_t PendingTactic() const { return pendingTactic; }

private:
    bool SummonAvailable(const LaneSnapshot& lane) const;
    void BindCardExtras(BattleUpgradeCardView& card, const std::string& unitId, const LaneSnapshot& lane);
    void CastTactic(std::string_view tacticId);

    PvpArenaScene& scene;
    Platform::Canvas::Node* controlsRoot = nullptr;
    Platform::Canvas::Text* battleGoldLabel = nullptr;
    Platform::Canvas::Button* summonButton = nullptr;
    Platform::Canvas::Text* summonCostLabel = nullptr;
    Platform::Canvas::Text* feedbackLabel = nullptr;
    float feedbackSeconds = 0.0f;
    std::array<std::unique_ptr<BattleUpgradeCardView>, CardCount> upgrades;
    std::array<std::optional<std::string>, CardCount> upgradeUnitIds;
    std::vector<const Core::Records::BattleUpgradeSnapshot*> orderedCards;
    int64_t lastGold = std::numeric_limits<int64_t>::min();
    int32_t lastSummonCost = std::numeric_limits<int32_t>::min();
    int32_t lastFreeSummons = std::numeric_limits<int32_t>::min();
    bool lastSummonInteractable = true;
    int64_t pendingTactic = 0;
    float pendingTacticSeconds = 0.0f;
    std::unique_ptr<DuelTacticsView> tactics;
    std::unique_ptr<PvpDispatchStrip> dispatchStrip;
    std::unique_ptr<PvpMonsterShop> shop;
    bool disposed = false;
    // Expires with the controls, so a surrender confirmed after the arena went away does nothing.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

} // namespace Pelloran::Screens::Battle
