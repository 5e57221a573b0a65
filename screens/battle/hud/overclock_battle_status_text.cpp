/*
 * Turns an overclock snapshot into display strings and keeps nothing between calls. Lines picks
 * the effects and words them in a short or a long form; Compact and Details both start from that
 * list, and Details appends two facts that the short text leaves out.
 */
#include "screens/battle/hud/overclock_battle_status_text.h"

#include <cmath>

#include "platform/base/number_format.h"

namespace Pelloran::Screens::Battle {

namespace {

using Core::Records::OverclockStrategicSnapshot;
using Platform::NumberFormat::Composite;

// Fractions are shown as whole percentages.
float Percent(float fraction) { return fraction * 100.0f; }

// A count beyond the end is cut to the list, and the line break goes only between entries, never
// after the last.
std::string Join(const std::vector<std::string>& lines, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

} // namespace

std::vector<std::string> OverclockBattleStatusText::Lines(const OverclockStrategicSnapshot& state, bool compact) {
    std::vector<std::string> lines;
    // Rounding up keeps the line from reading 0 while time is left: 0.2 seconds shows 1.
    if (state.InvulnerableRemaining > 0)
        lines.push_back(Composite("核心無敵 {0} 秒", {static_cast<int32_t>(std::ceil(state.InvulnerableRemaining))}));
    // The bonus is a fraction, so 0.25 reads as 25%.
    if (state.PermanentAttackBonus > 0)
        lines.push_back(
            Composite("{0} +{1:0}%", {compact ? "原始攻擊" : "基礎攻擊加成", Percent(state.PermanentAttackBonus)}));
    if (state.IncomingHealthBonus > 0)
        lines.push_back(
            Composite("{0} +{1:0}%", {compact ? "怪物生命" : "本路怪物生命", Percent(state.IncomingHealthBonus)}));
    if (state.CriticalChancePenalty > 0)
        lines.push_back(
            Composite(compact ? "爆率 −{0:0}%" : "爆擊率 −{0:0} 百分點", {Percent(state.CriticalChancePenalty)}));
    if (state.CriticalDamagePenalty > 0)
        lines.push_back(
            Composite(compact ? "爆傷 −{0:0}%" : "爆擊傷害 −{0:0} 百分點", {Percent(state.CriticalDamagePenalty)}));
    if (state.WardRemainingRounds > 0)
        lines.push_back(Composite(compact ? "屏障 {0} 回合" : "屏障期間：剩 {0} 回合", {state.WardRemainingRounds}));
    // The cap is tested first because the remainder would hide it: 400 % 20 is 0. Below the cap
    // the line shows progress to the next stack, so 399 kills read 19/20 and 40 kills read 0/20.
    if (state.SiegeKillCount >= SiegeKillCap)
        lines.emplace_back("戰禍已達上限");
    else if (state.SiegeKillCount > 0)
        lines.push_back(
            Composite(compact ? "戰禍 {0}/20" : "戰禍增生：{0}/20 擊殺", {state.SiegeKillCount % SiegeKillsPerStack}));
    return lines;
}

std::string OverclockBattleStatusText::Compact(const OverclockStrategicSnapshot* state) {
    if (!state) return {};
    const std::vector<std::string> lines = Lines(*state, true);
    // Two lines are shown whole; with three or more the mark joins the end of the second line, so
    // the text never grows to a third.
    if (lines.size() < 3) return Join(lines, lines.size());
    return Join(lines, 2) + " …";
}

std::string OverclockBattleStatusText::Details(const OverclockStrategicSnapshot* state) {
    if (!state) return NothingTriggered;
    // A state without a running effect can still produce text here, through the block count or the
    // used last stand.
    std::vector<std::string> lines = Lines(*state, false);
    if (state->WardBlockCount > 0) lines.push_back(Composite("已抵擋對手干擾 {0} 次", {state->WardBlockCount}));
    if (state->LastStandUsed) lines.emplace_back("絕境反擊已觸發，本局不會再次觸發");
    return lines.empty() ? NothingTriggered : Join(lines, lines.size());
}

} // namespace Pelloran::Screens::Battle
