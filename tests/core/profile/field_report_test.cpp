/*
 * Builds small battle reports and checks what is derived from them: practice credit, mode names,
 * conclusions and the one lesson shown. The report tests start from Base and change just the
 * fields in question. Lesson depends on the order of its rules, so several table entries match
 * more than one rule on purpose. Practice grades and the id length are checked on both sides of
 * their limits.
 */
#include <gtest/gtest.h>

#include "core/profile/field_report.h"

using namespace Pelloran::Core::Profile;

namespace {

// A victory that barely earns practice, with exactly five seconds and one kill. Fields not set
// here keep their defaults, and some lesson cases depend on that.
FieldReport Base() {
    FieldReport r;
    r.Mode = FieldReport::ModeChallenge;
    r.Outcome = FieldReport::OutcomeVictory;
    r.Seconds = 5;
    r.Kills = 1;
    r.Heroes = {{"flare", 2, 1, 1, 10.0f}};
    return r;
}

} // namespace

TEST(FieldReport, PracticeNeedsFiveSecondsOfRealPlay) {
    FieldReport r = Base();
    EXPECT_TRUE(r.EarnsPractice());
    r.Seconds = 4;
    EXPECT_FALSE(r.EarnsPractice());
    r = Base();
    // Without a kill the default Assists earns nothing, while one assist makes up for the missing
    // kill.
    r.Kills = 0;
    EXPECT_FALSE(r.EarnsPractice());
    r.Assists = 1;
    EXPECT_TRUE(r.EarnsPractice());
    r = Base();
    r.Surrendered = true;
    EXPECT_FALSE(r.EarnsPractice());
    EXPECT_EQ(r.Conclusion(), "退出");
    r = Base();
    r.Heroes.clear();
    EXPECT_FALSE(r.EarnsPractice());
}

TEST(FieldReport, ModeNamesAndConclusions) {
    FieldReport r = Base();
    r.Stage = 12;
    EXPECT_EQ(r.ModeName(), "試煉 12 層");
    r.Periodic = true;
    EXPECT_EQ(r.ModeName(), "週期試煉 12 關");
    r.Mode = FieldReport::ModeVersus;
    EXPECT_EQ(r.ModeName(), "對戰");
    r.Mode = FieldReport::ModeCoop;
    EXPECT_EQ(r.ModeName(), "合作");
    // 9 is none of the modes set above and takes the endless name. Periodic is still true but no
    // longer matters outside challenge mode.
    r.Mode = 9;
    EXPECT_EQ(r.ModeName(), "無盡");

    // Outcome is still a victory here, so Reason has to win over it, and must return to 0 before
    // an outcome can show.
    r.Reason = FieldReport::ReasonJointReturn;
    EXPECT_EQ(r.Conclusion(), "收隊");
    r.Reason = 0;
    r.Outcome = FieldReport::OutcomeDefeat;
    EXPECT_EQ(r.Conclusion(), "失守");
    r.Outcome = FieldReport::OutcomeDraw;
    EXPECT_EQ(r.Conclusion(), "平手");
}

TEST(FieldReport, LessonTakesTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        void (*setup)(FieldReport&);
        const char* lesson;
    };
    const Case cases[] = {
        {"versus with tactic and dispatches, all one-star",
         [](FieldReport& r) {
             r.Mode = FieldReport::ModeVersus;
             r.TacticUsed = true;
             r.Dispatches = 2;
             r.Heroes = {{"a", 1, 1, 2, 1}};
         },
         "場上還沒有二星球，試著合成兩顆相同的一星球。"},
        {"versus with no upgrades anywhere",
         [](FieldReport& r) {
             r.Mode = FieldReport::ModeVersus;
             r.TacticUsed = true;
             r.Dispatches = 2;
             // The fourth hero value is 0 here and 2 in the case above. The merge advice would fit
             // as well, so the upgrade rule must come first.
             r.Heroes = {{"a", 1, 1, 0, 1}};
         },
         "結束時留場英雄都沒花金幣強化。主力有多顆時可一起升級。"},
        {"versus without tactic", [](FieldReport& r) { r.Mode = FieldReport::ModeVersus; },
         "本局未用戰術。下一場可在怪潮靠近終點時保留一次救援機會。"},
        {"versus without dispatch",
         [](FieldReport& r) {
             r.Mode = FieldReport::ModeVersus;
             // Dispatches has the same default in the case above, where the tactic advice won, so
             // the tactic rule precedes this one.
             r.TacticUsed = true;
         },
         "這局沒有主動派怪。先觀察對手防線，再決定何時施壓。"},
        {"boss leaks even in co-op",
         [](FieldReport& r) {
             r.Mode = FieldReport::ModeCoop;
             r.Assists = 0;
             r.BossLeaks = 2;
         },
         "首領穿過防線 2 次，下一場可以在首領到來前保留升級金幣。"},
        {"co-op without assists",
         [](FieldReport& r) {
             r.Mode = FieldReport::ModeCoop;
             r.Assists = 0;
         },
         "還沒使用支援。隊友即將漏怪時，按下援助可以護住共同防線。"},
        {"co-op assists without links",
         [](FieldReport& r) {
             r.Mode = FieldReport::ModeCoop;
             r.Assists = 2;
         },
         "先送出準備合成，在隊友升星後六秒內升星，能一起緩速怪群。"},
        {"co-op links",
         [](FieldReport& r) {
             r.Mode = FieldReport::ModeCoop;
             r.Assists = 2;
             r.Combinations = 3;
             r.Interrupts = 1;
         },
         "一起連動 3 次，打斷首領 1 次。保留合成機會等首領蓄力。"},
        {"co-op side unknown skips the assist advice",
         [](FieldReport& r) {
             // Assists keeps its default, which must differ from the 0 that brings the support
             // advice. The report then reaches the rule for Lives equal to StartLives.
             r.Mode = FieldReport::ModeCoop;
             r.StartLives = 3;
             r.Lives = 3;
         },
         "完整守住防線。記住這次留場的主力與金幣分配。"},
        {"surrender",
         [](FieldReport& r) {
             r.Surrendered = true;
             // A boss leak has its own advice, so this shows that surrender is tested earlier.
             r.BossLeaks = 1;
         },
         "提前離場，這一局不累計熟練度。"},
        {"disconnect", [](FieldReport& r) { r.Reason = FieldReport::ReasonDisconnectTimeout; },
         "連線中斷逾時，重新連線時請保留遊戲畫面。"},
        {"empty board", [](FieldReport& r) { r.Heroes.clear(); }, "結束時場上沒有球。開場先用免費召喚建立防線。"},
        {"otherwise",
         [](FieldReport& r) {
             r.StartLives = 3;
             r.Lives = 1;
         },
         "比較各英雄的金幣等級和輸出，下一場試著調整第一筆升級。"},
    };
    for (const Case& c : cases) {
        FieldReport r = Base();
        c.setup(r);
        EXPECT_EQ(r.Lesson(), c.lesson) << c.name;
    }
}

TEST(HeroPractice, GradesByBattles) {
    struct Case {
        int32_t battles, grade, next;
        const char* title;
    };
    // Grades start at 1, 5, 20 and 50 battles, and Next is the following threshold: 19 battles
    // give grade 2 with 20 next, 20 give grade 3 with 50 next. Negative counts grade as zero, and
    // Next is 0 at the top.
    const Case cases[] = {{0, 0, 1, "待出戰"}, {-3, 0, 1, "待出戰"}, {1, 1, 5, "初識"},
                          {4, 1, 5, "初識"},   {5, 2, 20, "熟練"},   {19, 2, 20, "熟練"},
                          {20, 3, 50, "精通"}, {49, 3, 50, "精通"},  {50, 4, 0, "宗師"}};
    for (const Case& c : cases) {
        HeroPractice p{"flare", c.battles, 0, 0};
        EXPECT_EQ(p.Grade(), c.grade) << c.battles;
        EXPECT_EQ(p.Next(), c.next) << c.battles;
        EXPECT_EQ(p.Title(), c.title) << c.battles;
    }
}

TEST(FieldReport, ValidIdsAreNotBlankAndAtMost80Characters) {
    EXPECT_TRUE(FieldReport::ValidId("flare"));
    EXPECT_FALSE(FieldReport::ValidId("  "));
    EXPECT_TRUE(FieldReport::ValidId(std::string(80, 'a')));
    EXPECT_FALSE(FieldReport::ValidId(std::string(81, 'a')));
}
