// Advice after a lost battle, rule by rule, from field reports and the final lane.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/profile/field_report.h"
#include "core/records/lane_snapshot.h"
#include "screens/battle/results/battle_advice.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Profile::FieldHero;
using Core::Profile::FieldReport;
using Core::Records::LaneSnapshot;

// Feeds lost battles to BattleAdvice::From and compares the single piece of advice that comes
// back. The rules are tried in order and the first match wins, so the table starts from a report
// that slips past the early rules and changes just enough to stop at the wanted one. Lost and
// FullLane supply that base, With applies the change, and the loop in RulesInOrder checks the
// outcome. Smaller tests cover a null report, clamped numbers, very large boards and translation.
constexpr int32_t Challenge = 0, Versus = 2, Coop = 3;
// Victory and Draw must give no advice at all.
constexpr int32_t Victory = 1, Defeat = 2, Draw = 3;
// Surrender and JointReturn silence the advice even on a defeat, while Disconnect and Population
// lead to rules of their own.
constexpr int32_t CoreDown = 1, Surrender = 2, Disconnect = 3, Population = 5, JointReturn = 6;

// A lost challenge with two upgraded, merged heroes: no early rule applies, so it ends in the carry.
FieldReport Lost(int32_t mode = Challenge) {
    // Assists and Combinations keep their defaults here. The co-op cases depend on that: an
    // Assists value that was never set must not be read as zero assists.
    FieldReport report;
    report.Mode = mode;
    report.Outcome = Defeat;
    report.Reason = CoreDown;
    report.Wave = 12;
    report.Seconds = 300;
    // Each entry reads hero, star, ball count, upgrade, damage. The archer leads with 1500.4,
    // shown as 1500 in the texts, and 4 + 2 balls make the 6 that the line-up advice quotes.
    report.Heroes = {{"archer", 3, 4, 2, 1500.4f}, {"mage", 2, 2, 1, 900.0f}};
    return report;
}

// The board has 2 x 3 = 6 cells, exactly filled by the 4 + 2 balls of Lost. Setting the mage's
// count to 1 leaves 5 balls and one free cell. BoardCount is the same in both lane cases, so it is
// the report's ball counts that decide whether there is room.
LaneSnapshot FullLane(int32_t freeSummons) {
    LaneSnapshot lane;
    lane.BoardRows = 2;
    lane.BoardColumns = 3;
    lane.BoardCount = 1;
    lane.FreeSummonsRemaining = freeSummons;
    return lane;
}

struct Expected {
    AdvicePoint point;
    AdviceAction target;
    int32_t mark;
    // Empty when the advice names no hero, which includes reports where nobody dealt damage.
    std::string hero;
    std::string heading;
    std::string fact;
    std::string tip;
};

struct Case {
    const char* name;
    FieldReport report;
    // Without a value, From receives a null lane.
    std::optional<LaneSnapshot> lane;
    // When true, a versus defeat with no tactic used gets the tactic advice ahead of the
    // population advice.
    bool tactics;
    // A fixed team cannot be sent to the crew screen: Boss and Waves then point to Hero instead of
    // Crew, and LineUp points to Lesson.
    bool fixedTeam;
    // Without a value, From has to return null.
    std::optional<Expected> expected;
};

// The report is taken by value, so a change stays within its own case.
template <class F>
FieldReport With(FieldReport report, F change) {
    change(report);
    return report;
}

class Advice : public ::testing::Test {
protected:
    ~Advice() override { UI::GameLanguage::Select("zh-Hant"); }
};

TEST_F(Advice, RulesInOrder) {
    // Shared by the co-op boss case and the core case, which must show the same tip.
    const std::string coopTip = "留一對同星同款的球，等首領蓄力再和隊友一起合成。";
    const std::vector<Case> cases = {
        {"victory", With(Lost(), [](auto& r) { r.Outcome = Victory; }), {}, false, false, {}},
        {"draw", With(Lost(), [](auto& r) { r.Outcome = Draw; }), {}, false, false, {}},
        {"surrendered flag", With(Lost(), [](auto& r) { r.Surrendered = true; }), {}, false, false, {}},
        {"surrender reason", With(Lost(), [](auto& r) { r.Reason = Surrender; }), {}, false, false, {}},
        {"joint return", With(Lost(Coop), [](auto& r) { r.Reason = JointReturn; }), {}, false, false, {}},
        {"disconnect with an empty board",
         With(Lost(),
              [](auto& r) {
                  // Both the disconnect and the empty board match here. Link is expected, so the
                  // connection has to be checked first.
                  r.Reason = Disconnect;
                  r.Heroes.clear();
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::Link, AdviceAction::Close, 5, "", "連線中斷", "這場戰鬥已超過重連時間。",
                  "下次短暫斷線時，請留在遊戲內，等連線恢復再繼續操作。"}},
        {"only empty or nameless lines",
         With(Lost(),
              [](auto& r) {
                  // The first entry has a count of 0 and the second has 3 balls but no hero id.
                  // Neither counts, so the board is treated as empty although the list holds two
                  // entries.
                  r.Heroes = {{"archer", 2, 0, 1, 50}, {"", 2, 3, 1, 50}};
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::EmptyBoard, AdviceAction::Lesson, 1, "", "先建立防線", "戰鬥結束時，我方棋盤沒有英雄。",
                  "開場先召喚，讓多顆球一起攻擊。等防線穩定，再合成相同的球。"}},
        {"free summons and an empty cell", With(Lost(), [](auto& r) { r.Heroes[1].Count = 1; }), FullLane(2), false,
         false,
         Expected{AdvicePoint::SpareSummon, AdviceAction::Lesson, 1, "", "補滿開局火力",
                  "還有 2 次免費召喚，棋盤也有空位。", "先用掉免費召喚，留著金幣強化場上數量較多的主力。"}},
        {"free summons on a full board fall through to the carry", With(Lost(), [](auto& r) { r.Heroes[1].Count = 2; }),
         FullLane(2), false, false,
         Expected{AdvicePoint::Carry, AdviceAction::Hero, 3, "archer", "主力的下一步", "本局留場主力的總傷害為 1500。",
                  "先試出這位英雄的技能觸發條件，再決定要把金幣留給召喚或升級。"}},
        {"boss leaks, open team",
         With(Lost(), [](auto& r) { r.BossLeaks = 2; }),
         {},
         false,
         false,
         Expected{AdvicePoint::Boss, AdviceAction::Crew, 3, "archer", "留一手迎戰首領", "首領穿過防線 2 次。",
                  "首領登場前留一筆金幣，優先升級傷害最高的英雄。"}},
        {"boss leaks, fixed team",
         With(Lost(), [](auto& r) { r.BossLeaks = 1; }),
         {},
         false,
         true,
         Expected{AdvicePoint::Boss, AdviceAction::Hero, 3, "archer", "留一手迎戰首領", "首領穿過防線 1 次。",
                  "首領登場前留一筆金幣，優先升級傷害最高的英雄。"}},
        {"co-op boss leaks come before the assist rules",
         With(Lost(Coop),
              [](auto& r) {
                  // The zero assists would match the Help rule too; expecting Boss pins the order
                  // of the two. Co-op also swaps in its own tip and target.
                  r.BossLeaks = 3;
                  r.Assists = 0;
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::Boss, AdviceAction::Relay, 3, "archer", "留一手迎戰首領", "首領穿過防線 3 次。",
                  coopTip}},
        {"co-op without assists",
         With(Lost(Coop), [](auto& r) { r.Assists = 0; }),
         {},
         false,
         false,
         Expected{AdvicePoint::Help, AdviceAction::Relay, 5, "", "及時援助", "本局還沒有使用援助。",
                  "看隊友的路線。怪群快到出口時，點援助替對方爭取時間。"}},
        {"co-op assists without combinations",
         With(Lost(Coop), [](auto& r) { r.Assists = 2; }),
         {},
         false,
         false,
         Expected{AdvicePoint::Relay, AdviceAction::Relay, 5, "", "跟上合星時機", "已經援助隊友，這場還沒有觸發合星。",
                  "先發出準備合成的訊號。隊友合成後，在 6 秒內跟著合成。"}},
        {"co-op with unrecorded assists reaches the core rule",
         With(Lost(Coop),
              [](auto& r) {
                  // Assists stays unset, so neither Help nor Relay applies, and the fact line then
                  // quotes both numbers set here.
                  r.Combinations = 0;
                  r.Interrupts = 4;
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::Core, AdviceAction::Relay, 5, "", "把合星留給首領", "兩人合星 0 次，打斷 4 次。",
                  coopTip}},
        {"versus tactics unused",
         With(Lost(Versus), [](auto& r) { r.Reason = Population; }),
         {},
         true,
         false,
         Expected{AdvicePoint::Tactic, AdviceAction::Tactics, 4, "", "保留一次救場", "本局沒有施放戰術。",
                  "怪群靠近出口時，點指揮官頭像，選「凝時星環」延長攻擊時間。"}},
        {"versus population limit after a tactic",
         With(Lost(Versus),
              [](auto& r) {
                  // The used tactic turns off the Tactic rule even though tactics are available,
                  // which lets the population limit speak.
                  r.Reason = Population;
                  r.TacticUsed = true;
              }),
         {},
         true,
         true,
         Expected{AdvicePoint::Waves, AdviceAction::Hero, 1, "archer", "先清怪群", "場上的怪物數量突破了上限。",
                  "下次先讓多顆球同時攻擊。怪群變少後再合成，避免瞬間損失火力。"}},
        {"versus population limit without tactics",
         With(Lost(Versus), [](auto& r) { r.Reason = Population; }),
         {},
         false,
         false,
         Expected{AdvicePoint::Waves, AdviceAction::Crew, 1, "archer", "先清怪群", "場上的怪物數量突破了上限。",
                  "下次先讓多顆球同時攻擊。怪群變少後再合成，避免瞬間損失火力。"}},
        {"no upgrades, open team still offers the hero",
         With(Lost(),
              [](auto& r) {
                  // Damage is left alone, so the archer still leads and can be named.
                  for (auto& h : r.Heroes) h.Upgrade = 0;
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::FirstRaise, AdviceAction::Hero, 2, "archer", "強化主力",
                  "結算時留場的英雄都還沒用金幣升級。",
                  "選擇場上已有多顆的輸出英雄。花一次升級金，同種英雄會一起變強。"}},
        {"no upgrades and no damage, fixed co-op team",
         With(Lost(Coop),
              [](auto& r) {
                  // One assist and one combination take the report past Help, Relay and Core. With
                  // no damage there is no lead, so the hero stays empty and the target is Relay.
                  r.Assists = 1;
                  r.Combinations = 1;
                  for (auto& h : r.Heroes) {
                      h.Upgrade = 0;
                      h.Damage = 0;
                  }
              }),
         {},
         false,
         true,
         Expected{AdvicePoint::FirstRaise, AdviceAction::Relay, 2, "", "強化主力", "結算時留場的英雄都還沒用金幣升級。",
                  "選擇場上已有多顆的輸出英雄。花一次升級金，同種英雄會一起變強。"}},
        {"only one-star balls",
         With(Lost(),
              [](auto& r) {
                  // The upgrades of 2 and 1 remain, so the first-upgrade rule is passed before
                  // this one matches.
                  for (auto& h : r.Heroes) h.Star = 1;
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::Fuse, AdviceAction::Lesson, 0, "", "試一次合成", "留在棋盤上的球都是一星。",
                  "把兩顆同款一星球拖在一起。場上只剩少量攻擊手時，先召喚再合成。"}},
        {"equal damage: more balls lead",
         With(Lost(),
              [](auto& r) {
                  // Damage ties at 800, so 5 balls beat 2 although the archer has the higher star.
                  // The winner is listed second, so list order cannot be what decides.
                  r.Heroes = {{"archer", 3, 2, 1, 800}, {"mage", 2, 5, 1, 800}};
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::Carry, AdviceAction::Hero, 3, "mage", "主力的下一步", "本局留場主力的總傷害為 800。",
                  "先試出這位英雄的技能觸發條件，再決定要把金幣留給召喚或升級。"}},
        {"equal damage and balls: the higher star leads",
         With(Lost(),
              [](auto& r) {
                  // Damage and count both tie, leaving star 4 against star 2. The eight-digit
                  // damage is exact even as a float and must be printed in full, with no grouping
                  // or exponent.
                  r.Heroes = {{"archer", 2, 2, 1, 12345678}, {"mage", 4, 2, 1, 12345678}};
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::Carry, AdviceAction::Hero, 3, "mage", "主力的下一步",
                  "本局留場主力的總傷害為 12345678。", "先試出這位英雄的技能觸發條件，再決定要把金幣留給召喚或升級。"}},
        {"no damage: no lead, line-up with a fixed team",
         With(Lost(),
              [](auto& r) {
                  // Carry needs a lead, and without damage there is none, so the report falls
                  // through to the line-up advice.
                  for (auto& h : r.Heroes) h.Damage = 0;
              }),
         {},
         false,
         true,
         Expected{AdvicePoint::LineUp, AdviceAction::Lesson, 8, "", "調整開局", "結算時留場 6 顆球。",
                  "先保留一組主力和一組控場，等怪群變少再合成。"}},
        {"no damage: no lead, line-up with an open team",
         With(Lost(),
              [](auto& r) {
                  // Same report as the case above; only the open team changes the target from
                  // Lesson to Crew.
                  for (auto& h : r.Heroes) h.Damage = 0;
              }),
         {},
         false,
         false,
         Expected{AdvicePoint::LineUp, AdviceAction::Crew, 8, "", "調整開局", "結算時留場 6 顆球。",
                  "先保留一組主力和一組控場，等怪群變少再合成。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto advice = BattleAdvice::From(&c.report, c.lane ? &*c.lane : nullptr, c.tactics, c.fixedTeam);
        // A mismatch here ends the whole test, because the getters below need a real object. The
        // EXPECT_ checks after it let the remaining cases run.
        ASSERT_EQ(advice != nullptr, c.expected.has_value());
        // Reached with null only when no advice was expected, so the empty optional is never
        // dereferenced below.
        if (!advice) continue;
        const Expected& e = *c.expected;
        EXPECT_EQ(advice->Point(), e.point);
        EXPECT_EQ(advice->Target(), e.target);
        EXPECT_EQ(advice->Mark(), e.mark);
        EXPECT_EQ(advice->Hero(), e.hero);
        EXPECT_EQ(advice->Heading(), e.heading);
        EXPECT_EQ(advice->Fact(), e.fact);
        EXPECT_EQ(advice->Tip(), e.tip);
        EXPECT_EQ(static_cast<int32_t>(advice->Mode()), c.report.Mode);
    }
}

// Both flags are on, so the missing report alone accounts for the null result.
TEST_F(Advice, NoReportGivesNone) { EXPECT_EQ(BattleAdvice::From(nullptr, nullptr, true, true), nullptr); }

TEST_F(Advice, WaveAndSecondsAreNeverBelowTheirFloors) {
    FieldReport report = Lost();
    // A wave of 0 is raised to 1 and -4 seconds to 0, while the advice itself is still produced.
    report.Wave = 0;
    report.Seconds = -4;
    const auto advice = BattleAdvice::From(&report, nullptr, false, false);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->Wave, 1);
    EXPECT_EQ(advice->Seconds, 0);
}

TEST_F(Advice, HugeBoardSizesDoNotOverflow) {
    // 65536 x 65536 cells wrap to 0 in 32 bits, which would hide the free summons.
    FieldReport report = Lost();
    LaneSnapshot lane = FullLane(1);
    lane.BoardRows = 65536;
    lane.BoardColumns = 65536;
    const auto advice = BattleAdvice::From(&report, &lane, false, false);
    ASSERT_NE(advice, nullptr);
    // The 6 balls leave room among 4,294,967,296 cells, so the one free summon must be noticed.
    EXPECT_EQ(advice->Point(), AdvicePoint::SpareSummon);
}

TEST_F(Advice, TextsFollowTheInterfaceLanguage) {
    FieldReport report = With(Lost(), [](auto& r) { r.BossLeaks = 2; });
    UI::GameLanguage::Select("en");
    const auto advice = BattleAdvice::From(&report, nullptr, false, false);
    ASSERT_NE(advice, nullptr);
    EXPECT_EQ(advice->Heading(), UI::GameLanguage::Translate("留一手迎戰首領"));
    // Translate could hand back its input, and the check above would still pass; this one proves
    // that the text really changed.
    EXPECT_NE(advice->Heading(), "留一手迎戰首領");
    EXPECT_EQ(advice->Fact(), UI::GameLanguage::Format("首領穿過防線 {0} 次。", 2));
    // The same guard for the filled-in line: a source-language word left over would mean that its
    // template had no translation.
    EXPECT_EQ(advice->Fact().find("首領"), std::string::npos);
}

} // namespace
} // namespace Pelloran::Screens::Battle
