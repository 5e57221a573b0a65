// The overclock status lines of a lane: which values show, in which order and words, and how the
// compact and full texts are put together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/battle/hud/overclock_battle_status_text.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::OverclockStrategicSnapshot;

// A snapshot with one counter set; the other fields keep their defaults, which produce no line.
OverclockStrategicSnapshot Siege(int32_t kills) {
    OverclockStrategicSnapshot s;
    s.SiegeKillCount = kills;
    return s;
}

// Sets each field the text reads, with values picked so that rounding up, rounding to nearest and
// the remainder each show a different number than plain truncation or the raw value would.
OverclockStrategicSnapshot Everything() {
    OverclockStrategicSnapshot s;
    s.InvulnerableRemaining = 2.2f;
    s.PermanentAttackBonus = 0.15f;
    // 30.4 percent rounds down to 30, so percentages go to the nearest whole number and not
    // upwards as the seconds do.
    s.IncomingHealthBonus = 0.304f;
    s.CriticalChancePenalty = 0.05f;
    // 0.125 is exact in binary, so this is a true half: 12.5 becomes 13, where rounding halves to
    // even would give 12.
    s.CriticalDamagePenalty = 0.125f;
    s.WardRemainingRounds = 3;
    // Two full stacks of 20 and 7 more, hence 7/20.
    s.SiegeKillCount = 47;
    // This counter and the last stand flag appear in Details but give no entry in Lines.
    s.WardBlockCount = 2;
    s.LastStandUsed = true;
    return s;
}

TEST(OverclockBattleStatusText, EachValueGivesItsLineInOrder) {
    const std::vector<std::string> compact = {"核心無敵 3 秒", "原始攻擊 +15%", "怪物生命 +30%", "爆率 −5%",
                                              "爆傷 −13%",     "屏障 3 回合",   "戰禍 7/20"};
    const std::vector<std::string> full = {"核心無敵 3 秒",      "基礎攻擊加成 +15%",   "本路怪物生命 +30%",
                                           "爆擊率 −5 百分點",   "爆擊傷害 −13 百分點", "屏障期間：剩 3 回合",
                                           "戰禍增生：7/20 擊殺"};
    // The flag chooses the wording alone: both forms have the same seven entries in the same
    // order.
    EXPECT_EQ(OverclockBattleStatusText::Lines(Everything(), true), compact);
    EXPECT_EQ(OverclockBattleStatusText::Lines(Everything(), false), full);
    // The penalties carry the minus sign, never a hyphen.
    EXPECT_NE(compact[3].find("\xE2\x88\x92"), std::string::npos);
}

// Covers zero, negative values, the wrap at a full stack and the cap.
TEST(OverclockBattleStatusText, ValuesAtTheirEdges) {
    struct Case {
        const char* name;
        OverclockStrategicSnapshot state;
        std::vector<std::string> compact;
    };
    OverclockStrategicSnapshot brief;
    brief.InvulnerableRemaining = 0.2f;
    // Values below zero count as absent, the same as zero, so no line with a negative bonus or
    // count can appear.
    OverclockStrategicSnapshot negative;
    negative.PermanentAttackBonus = -0.2f;
    negative.WardRemainingRounds = -1;
    negative.SiegeKillCount = -3;
    // The siege count shows its remainder by 20: 20 gives 0 and 399 gives 19. From 400 on, the cap
    // text replaces the fraction; without that case 400 would read 0/20.
    const Case cases[] = {
        {"nothing", OverclockStrategicSnapshot{}, {}},
        {"below zero shows nothing", negative, {}},
        {"a fraction of a second rounds up", brief, {"核心無敵 1 秒"}},
        {"a full stack starts over", Siege(20), {"戰禍 0/20"}},
        {"the last count below the cap", Siege(399), {"戰禍 19/20"}},
        {"the cap", Siege(400), {"戰禍已達上限"}},
        {"beyond the cap", Siege(1234), {"戰禍已達上限"}},
    };
    for (const Case& c : cases) EXPECT_EQ(OverclockBattleStatusText::Lines(c.state, true), c.compact) << c.name;
    EXPECT_EQ(OverclockBattleStatusText::Lines(Siege(400), false), std::vector<std::string>{"戰禍已達上限"});
}

// Compact takes the short lines, keeps the first two and adds a space and an ellipsis to the
// second when more were cut. Exactly two lines get no ellipsis.
TEST(OverclockBattleStatusText, CompactKeepsTwoLines) {
    OverclockStrategicSnapshot two;
    two.WardRemainingRounds = 1;
    two.SiegeKillCount = 5;
    OverclockStrategicSnapshot three = two;
    // The critical penalty comes before the ward in the fixed order, so it takes the first place
    // and pushes the siege line out, although it was set last.
    three.CriticalChancePenalty = 0.1f;
    const OverclockStrategicSnapshot zero;
    const OverclockStrategicSnapshot all = Everything();
    // The table holds pointers, so the snapshots are locals declared above it and outlive the
    // loop.
    const std::pair<const OverclockStrategicSnapshot*, std::string> cases[] = {
        {nullptr, ""},
        {&zero, ""},
        {&two, "屏障 1 回合\n戰禍 5/20"},
        {&three, "爆率 −10%\n屏障 1 回合 …"},
        {&all, "核心無敵 3 秒\n原始攻擊 +15% …"},
    };
    for (const auto& [state, text] : cases) EXPECT_EQ(OverclockBattleStatusText::Compact(state), text) << text;
}

// Details joins the full lines with line breaks, then adds the block count and the used last
// stand.
TEST(OverclockBattleStatusText, DetailsAddTheCountersAndTheUsedLastStand) {
    const OverclockStrategicSnapshot all = Everything();
    EXPECT_EQ(OverclockBattleStatusText::Details(&all),
              "核心無敵 3 秒\n基礎攻擊加成 +15%\n本路怪物生命 +30%\n爆擊率 −5 百分點\n爆擊傷害 −13 百分點\n"
              "屏障期間：剩 3 回合\n戰禍增生：7/20 擊殺\n已抵擋對手干擾 2 次\n絕境反擊已觸發，本局不會再次觸發");

    // No status line applies here, yet the counter is enough to avoid the fallback sentence, and
    // no blank line comes before it.
    OverclockStrategicSnapshot countersOnly;
    countersOnly.WardBlockCount = 1;
    EXPECT_EQ(OverclockBattleStatusText::Details(&countersOnly), "已抵擋對手干擾 1 次");
    const OverclockStrategicSnapshot zero;
    EXPECT_EQ(OverclockBattleStatusText::Details(&zero), "尚未觸發超頻對局效果。");
    // A null snapshot reads like an empty one. Compact gives an empty string in both cases, while
    // Details gives a sentence.
    EXPECT_EQ(OverclockBattleStatusText::Details(nullptr), "尚未觸發超頻對局效果。");
}

} // namespace
} // namespace Pelloran::Screens::Battle
