/*
 * Carries a finished match from the battle to the result screen as plain values that are set once
 * and then only read. A context ties together the stats, the reward and the two actions, which are
 * required, with trophies, trial label, recap and medals, which are optional. Required parts are
 * answered as references, optional ones as pointers or optionals that the reader must test.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/match_enums.h"
#include "core/records/match_mode.h"

namespace Pelloran::Screens::Battle {

// Declared only, as a shared pointer and a plain pointer need no more; code that reads the recap
// must include its header.
class DuelRecap;

// The three numbers a result shows.
class BattleResultModalStats {
public:
    // A blank label reads "回合"; negative (or not finite) numbers read 0.
    BattleResultModalStats(std::string_view progressLabel, int32_t progressValue, int32_t defeatedEnemies,
                           float totalDamage);
    const std::string& ProgressLabel() const { return progressLabel_; }
    // Never negative.
    int32_t ProgressValue() const { return progressValue_; }
    int32_t DefeatedEnemies() const { return defeatedEnemies_; }
    // Finite and never negative.
    float TotalDamage() const { return totalDamage_; }

private:
    std::string progressLabel_;
    int32_t progressValue_;
    int32_t defeatedEnemies_;
    float totalDamage_;
};

// The value is finished text, so whoever makes the reward formats its amounts.
class BattleResultModalReward {
public:
    // Blanks read "本局獎勵" and "無".
    BattleResultModalReward(std::string_view label, std::string_view value);
    const std::string& Label() const { return label_; }
    const std::string& Value() const { return value_; }

private:
    std::string label_;
    std::string value_;
};

// One button of the result: its caption and what a click runs.
class BattleResultModalAction {
public:
    // A blank label reads "繼續"; the callback may be empty.
    BattleResultModalAction(std::string_view label, std::function<void()> invoke);
    const std::string& Label() const { return label_; }
    // Test it before calling, since it may be empty. Copy it if it has to outlive this action.
    const std::function<void()>& Invoke() const { return invoke_; }

private:
    std::string label_;
    std::function<void()> invoke_;
};

// Trophies before and after a settled versus match; the totals must agree with the delta.
class BattleResultTrophySettlement {
public:
    // Throws on a negative total, and when after minus before is not exactly the delta.
    BattleResultTrophySettlement(int32_t before, int32_t after, int32_t delta);
    int32_t Before() const { return before_; }
    int32_t After() const { return after_; }
    // Negative for a loss.
    int32_t Delta() const { return delta_; }
    // Grouped thousands, "+" in front of a gain.
    static std::string FormatDelta(int32_t delta);

private:
    int32_t before_;
    int32_t after_;
    int32_t delta_;
};

// Everything the result modal shows and the two choices it offers.
class BattleResultModalContext {
public:
    // Throws when the stats, the reward or either action is null; everything after them may be
    // left out.
    BattleResultModalContext(Core::Records::MatchOutcome outcome, Core::Records::MatchEndReason endReason,
                             Core::Records::MatchMode mode, std::shared_ptr<const BattleResultModalStats> stats,
                             std::shared_ptr<const BattleResultModalReward> reward,
                             std::shared_ptr<const BattleResultModalAction> primaryAction,
                             std::shared_ptr<const BattleResultModalAction> secondaryAction,
                             std::shared_ptr<const BattleResultTrophySettlement> trophySettlement = nullptr,
                             bool awaitingTrophySettlement = false,
                             std::optional<std::string> trialStageLabel = std::nullopt,
                             std::shared_ptr<const DuelRecap> recap = nullptr,
                             std::optional<int32_t> exhibitionMedals = std::nullopt);

    Core::Records::MatchOutcome Outcome() const { return outcome_; }
    Core::Records::MatchEndReason EndReason() const { return endReason_; }
    Core::Records::MatchMode Mode() const { return mode_; }
    // Never null inside, as the constructor refuses that. The reference is good as long as the
    // context, or another owner of the stats, lives.
    const BattleResultModalStats& Stats() const { return *stats_; }
    const BattleResultModalReward& Reward() const { return *reward_; }
    const BattleResultModalAction& PrimaryAction() const { return *primaryAction_; }
    const BattleResultModalAction& SecondaryAction() const { return *secondaryAction_; }
    // Null when there is no settlement to show.
    const BattleResultTrophySettlement* TrophySettlement() const { return trophySettlement_.get(); }
    // Kept as given; it is not checked against the settlement above.
    bool AwaitingTrophySettlement() const { return awaitingTrophySettlement_; }
    // Its presence alone, even with a value of 0, makes the trial layout show an exhibition result
    // with its award in place of the bag.
    const std::optional<int32_t>& ExhibitionMedals() const { return exhibitionMedals_; }
    // When empty, the trial layout shows the general name of the tower.
    const std::optional<std::string>& TrialStageLabel() const { return trialStageLabel_; }
    // Null without a recap; the context keeps its share of the ownership.
    const DuelRecap* Recap() const { return recap_.get(); }

private:
    Core::Records::MatchOutcome outcome_;
    Core::Records::MatchEndReason endReason_;
    Core::Records::MatchMode mode_;
    // The parts are shared and const, so several contexts can use the same one and none can change
    // it for the others.
    std::shared_ptr<const BattleResultModalStats> stats_;
    std::shared_ptr<const BattleResultModalReward> reward_;
    std::shared_ptr<const BattleResultModalAction> primaryAction_;
    std::shared_ptr<const BattleResultModalAction> secondaryAction_;
    std::shared_ptr<const BattleResultTrophySettlement> trophySettlement_;
    bool awaitingTrophySettlement_;
    std::optional<int32_t> exhibitionMedals_;
    std::optional<std::string> trialStageLabel_;
    std::shared_ptr<const DuelRecap> recap_;
};

} // namespace Pelloran::Screens::Battle
