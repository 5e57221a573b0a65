/*
 * Turns the raw outcome of a match into values ready to be shown, all of it in the constructors.
 * Blank labels get a default and bad numbers become 0, whereas trophy totals that contradict each
 * other and missing required parts throw. Code that reads a finished context can therefore rely on
 * these rules without testing them again.
 */
#include "screens/battle/results/battle_result_modal_context.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {

namespace {

// Strips ASCII blanks only; a full-width space counts as text. Once a first character is found a
// last one exists too: "  ab " has them at 2 and 3, which gives a length of 2.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(Blanks) - first + 1));
}

// Answers the trimmed text, not the text as given.
std::string OrDefault(std::string_view text, std::string_view fallback) {
    std::string trimmed = Trimmed(text);
    return trimmed.empty() ? std::string(fallback) : trimmed;
}

} // namespace

// The finite test comes on top of the sign test because positive infinity would pass the latter.
BattleResultModalStats::BattleResultModalStats(std::string_view progressLabel, int32_t progressValue,
                                               int32_t defeatedEnemies, float totalDamage)
    : progressLabel_(OrDefault(progressLabel, "回合")), progressValue_(std::max(0, progressValue)),
      defeatedEnemies_(std::max(0, defeatedEnemies)),
      totalDamage_(std::isfinite(totalDamage) && totalDamage > 0 ? totalDamage : 0.0f) {}

BattleResultModalReward::BattleResultModalReward(std::string_view label, std::string_view value)
    : label_(OrDefault(label, "本局獎勵")), value_(OrDefault(value, "無")) {}

BattleResultModalAction::BattleResultModalAction(std::string_view label, std::function<void()> invoke)
    : label_(OrDefault(label, "繼續")), invoke_(std::move(invoke)) {}

BattleResultTrophySettlement::BattleResultTrophySettlement(int32_t before, int32_t after, int32_t delta)
    : before_(before), after_(after), delta_(delta) {
    if (before < 0) throw Platform::ArgumentOutOfRangeError("before", "Trophy totals cannot be negative.");
    if (after < 0) throw Platform::ArgumentOutOfRangeError("after", "Trophy totals cannot be negative.");
    // Subtracts in 64 bits, so no input can overflow. 1200 to 1185 needs a delta of -15; a loss
    // stopped at zero, 10 to 0, needs -10 and not the larger nominal loss.
    if (static_cast<int64_t>(after) - static_cast<int64_t>(before) != static_cast<int64_t>(delta))
        throw Platform::ArgumentError("Displayed trophy totals must match the authoritative delta.", "delta");
}

// The number brings its own minus sign, so only gains need one added: 15 reads "+15", -15 reads
// "-15" and 0 stays "0".
std::string BattleResultTrophySettlement::FormatDelta(int32_t delta) {
    const std::string grouped = UI::GameLanguage::Number(delta, "N0");
    return delta >= 1 ? "+" + grouped : grouped;
}

BattleResultModalContext::BattleResultModalContext(
    Core::Records::MatchOutcome outcome, Core::Records::MatchEndReason endReason, Core::Records::MatchMode mode,
    std::shared_ptr<const BattleResultModalStats> stats, std::shared_ptr<const BattleResultModalReward> reward,
    std::shared_ptr<const BattleResultModalAction> primaryAction,
    std::shared_ptr<const BattleResultModalAction> secondaryAction,
    std::shared_ptr<const BattleResultTrophySettlement> trophySettlement, bool awaitingTrophySettlement,
    std::optional<std::string> trialStageLabel, std::shared_ptr<const DuelRecap> recap,
    std::optional<int32_t> exhibitionMedals)
    : outcome_(outcome), endReason_(endReason), mode_(mode), stats_(std::move(stats)), reward_(std::move(reward)),
      primaryAction_(std::move(primaryAction)), secondaryAction_(std::move(secondaryAction)),
      trophySettlement_(std::move(trophySettlement)), awaitingTrophySettlement_(awaitingTrophySettlement),
      exhibitionMedals_(exhibitionMedals), trialStageLabel_(std::move(trialStageLabel)), recap_(std::move(recap)) {
    // Tests the members, as the parameters have been moved from by now. These four are
    // dereferenced by their getters; the trophy settlement and the recap may stay null.
    if (!stats_) throw Platform::ArgumentNullError("stats");
    if (!reward_) throw Platform::ArgumentNullError("reward");
    if (!primaryAction_) throw Platform::ArgumentNullError("primaryAction");
    if (!secondaryAction_) throw Platform::ArgumentNullError("secondaryAction");
}

} // namespace Pelloran::Screens::Battle
