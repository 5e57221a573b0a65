/*
 * Checks how a star journal stays in order as results come in and when Normalize tidies it. New
 * results enter one at a time and are refused if they are invalid or no better than what is
 * stored. Normalize works on a whole journal instead: it drops bad entries, merges entries of the
 * same hero or day and cuts long lists, without reporting a fault. The read methods then show the
 * outcome and give 0, empty text or null where nothing is recorded.
 */
#include <gtest/gtest.h>

#include "core/profile/star_journal.h"

using namespace Pelloran::Core::Profile;

namespace {

// With a finished outcome this report is accepted as it stands, so a test can spoil one value and
// know that this value is the reason for a refusal.
FieldReport Report(int32_t outcome, int32_t seconds = 60, std::vector<FieldHero> heroes = {{"flare", 2, 1, 1, 10.0f}}) {
    FieldReport r;
    r.Outcome = outcome;
    r.Seconds = seconds;
    r.Kills = 3;
    r.AtUnix = 1700000000;
    r.Heroes = std::move(heroes);
    return r;
}

} // namespace

TEST(StarJournal, ImproveReplacesABetterSealAndRefusesAnEqualOne) {
    StarJournal journal;
    EXPECT_TRUE(journal.Improve("2026-03-01", 2));
    EXPECT_TRUE(journal.Improve("2026-03-01", 3));
    ASSERT_EQ(journal.Days.size(), 1u);
    EXPECT_EQ(journal.Best("2026-03-01"), 3);
    // Seals run from 1 to 3. A seal lower than the stored one, a date that is not in the calendar,
    // and the values 4 and 0 are refused, and none of them adds a day.
    EXPECT_FALSE(journal.Improve("2026-03-01", 2));
    EXPECT_FALSE(journal.Improve("2026-02-30", 1));
    EXPECT_FALSE(journal.Improve("2026-03-02", 4));
    EXPECT_FALSE(journal.Improve("2026-03-02", 0));
    EXPECT_EQ(journal.Days.size(), 1u);
}

TEST(StarJournal, TheThirdDayOfAMonthEarnsItsHaloOnce) {
    StarJournal journal;
    journal.Improve("2026-03-01", 1);
    journal.Improve("2026-03-05", 1);
    EXPECT_TRUE(journal.Haloes.empty());
    // The halo comes with the third cleared day of the month, whatever the seals are. The fourth
    // day raises the count to 4 but must not add the halo again.
    journal.Improve("2026-03-09", 2);
    EXPECT_EQ(journal.Haloes, std::vector<std::string>{"2026-03"});
    journal.Improve("2026-03-10", 1);
    EXPECT_EQ(journal.Haloes, std::vector<std::string>{"2026-03"});
    EXPECT_EQ(journal.Cleared("2026-03"), 4);
    EXPECT_EQ(journal.Cleared("2026-13"), 0);
    // Days are kept newest first, so the latest date is at the front.
    EXPECT_EQ(journal.Days.front().Date, "2026-03-10");
}

TEST(StarJournal, NormalizeKeepsTheNewest64ValidDays) {
    StarJournal journal;
    // Every month is given 28 days, so each date is real: index 28 becomes 2025-02-01 and index 69
    // becomes 2025-03-14.
    for (int day = 0; day < 70; ++day) {
        char date[16];
        std::snprintf(date, sizeof date, "2025-%02d-%02d", 1 + day / 28, 1 + day % 28);
        journal.Days.push_back({date, 1});
    }
    journal.Days.push_back({"not-a-date", 2});
    journal.Days.push_back({"2025-01-01", 3}); // a better seal of a known day wins
    // The bad date goes and the repeated day is merged, which leaves 70 days. The six oldest are
    // then cut, so the list ends at 2025-01-07, and 2025-01-01 is lost even with its better seal.
    journal.Normalize();
    ASSERT_EQ(journal.Days.size(), 64u);
    EXPECT_EQ(journal.Days.front().Date, "2025-03-14");
    EXPECT_EQ(journal.Days.back().Date, "2025-01-07");
    EXPECT_EQ(journal.Best("2025-01-01"), 0);
}

TEST(StarJournal, MedalsOfOneHeroMergeWithTheValidMasks) {
    StarJournal journal;
    // For flare the highest medal is 3 and the masks 5 and 8 join to 13. The value 40 is beyond
    // the five-bit range and must not show in the result. The empty hero and the medal 4 are
    // dropped.
    journal.Exhibition = {{"flare", 1, 5}, {"volt", 2, 1}, {"flare", 3, 8}, {"flare", 2, 40}, {"", 3, 1}, {"x", 4, 1}};
    journal.Normalize();
    ASSERT_EQ(journal.Exhibition.size(), 2u);
    EXPECT_EQ(journal.Exhibition[0].Hero, "flare");
    EXPECT_EQ(journal.MedalCount("flare"), 3);
    EXPECT_EQ(journal.SeenStars("flare"), 13);
    EXPECT_EQ(journal.MedalCount("unknown"), 0);
    EXPECT_EQ(journal.SeenStars("unknown"), 0);
}

TEST(StarJournal, WishRecordsMergeToTheFewestStepsPerChapter) {
    StarJournal journal;
    // A 0 means unsolved, so frost takes 9 over 12 and fills its empty places with 7 and 4. void
    // is dropped in spite of its later values, because its first chapter is unsolved.
    journal.Wishes = {{"frost", 9, 0, 0}, {"frost", 12, 7, 4}, {"Bad_Id", 3, 3, 3}, {"void", 0, 5, 5}};
    journal.Normalize();
    ASSERT_EQ(journal.Wishes.size(), 1u);
    const StarWishRecord& wish = journal.Wishes[0];
    EXPECT_EQ(wish.First, 9);
    EXPECT_EQ(wish.Second, 7);
    EXPECT_EQ(wish.Third, 4);
    EXPECT_EQ(wish.Level(), 3);
}

TEST(StarJournal, AWishHaloStaysOnlyWithItsRecordAndShowsTheLevel) {
    StarJournal journal;
    journal.Wishes = {{"frost", 5, 0, 0}};
    journal.EquippedHalo = "wish/frost";
    journal.Normalize();
    EXPECT_EQ(journal.EquippedHalo, "wish/frost");
    EXPECT_EQ(journal.DisplayHalo(), "wish/frost/1");
    // The level is worked out from the record when DisplayHalo is called, so a change shows
    // without another Normalize. With First at 0 nothing is shown.
    journal.Wishes[0].Second = 8;
    EXPECT_EQ(journal.DisplayHalo(), "wish/frost/2");
    journal.Wishes[0].First = 0;
    EXPECT_EQ(journal.DisplayHalo(), "");
    journal.Wishes.clear();
    journal.Normalize();
    EXPECT_EQ(journal.EquippedHalo, "");

    journal.Haloes = {"2026-01"};
    journal.EquippedHalo = "2026-01";
    journal.Normalize();
    EXPECT_EQ(journal.DisplayHalo(), "2026-01");
}

TEST(StarJournal, NormalizeDropsReportsOutOfTimeAndBoundsTheRevision) {
    StarJournal journal;
    FieldReport early = Report(FieldReport::OutcomeVictory);
    early.AtUnix = -1;
    FieldReport badHero = Report(FieldReport::OutcomeVictory, 60, {{"", 1, 1, 1, 1.0f}});
    journal.Reports = {early, Report(FieldReport::OutcomeDefeat), badHero};
    // The largest value leaves no room for another increase, so Normalize sets the revision back
    // to 0.
    journal.HaloRevision = INT64_MAX;
    journal.Normalize();
    ASSERT_EQ(journal.Reports.size(), 1u);
    EXPECT_EQ(journal.Reports[0].Outcome, FieldReport::OutcomeDefeat);
    EXPECT_EQ(journal.HaloRevision, 0);
}

TEST(StarJournal, RecordKeeps16ReportsAndCountsPracticeOfOwnedHeroes) {
    StarJournal journal;
    const std::vector<std::string> owned = {"flare"};
    // Sixteen wins fill the list, and the loss then pushes out the oldest report. Practice is
    // counted apart from the list, so Battles reaches 17 while 16 reports remain.
    for (int i = 0; i < 16; ++i) journal.Record(Report(FieldReport::OutcomeVictory), owned);
    FieldReport loss = Report(FieldReport::OutcomeDefeat, 60, {{"flare", 4, 1, 1, 1.0f}, {"stranger", 5, 1, 1, 1.0f}});
    loss.AtUnix = 42;
    journal.Record(loss, owned);
    ASSERT_EQ(journal.Reports.size(), 16u);
    EXPECT_EQ(journal.Reports.front().AtUnix, 42);

    const HeroPractice* practice = journal.Find("flare");
    ASSERT_NE(practice, nullptr);
    EXPECT_EQ(practice->Battles, 17);
    EXPECT_EQ(practice->Wins, 16);
    EXPECT_EQ(practice->BestStar, 4);
    EXPECT_EQ(journal.Find("stranger"), nullptr);

    // A battle that is still being played is not recorded, so the loss stays at the front.
    journal.Record(Report(FieldReport::OutcomePlaying), owned);
    EXPECT_EQ(journal.Reports.front().AtUnix, 42);
}

TEST(StarJournal, PracticeCountersStopAtTheirLimits) {
    StarJournal journal;
    // Both counters start at a value that one more win must not raise. For Wins, adding one would
    // overflow a signed 32-bit integer.
    journal.Practice = {{"flare", 100000000, INT32_MAX, 1}};
    journal.Record(Report(FieldReport::OutcomeVictory), std::vector<std::string>{"flare"});
    EXPECT_EQ(journal.Practice[0].Battles, 100000000);
    EXPECT_EQ(journal.Practice[0].Wins, INT32_MAX);
}

TEST(StarJournal, DateAndMonthTextMustBeExact) {
    EXPECT_TRUE(StarJournal::DateIsValid("2024-02-29"));
    EXPECT_FALSE(StarJournal::DateIsValid("2023-02-29"));
    EXPECT_FALSE(StarJournal::DateIsValid("2024-2-29"));
    EXPECT_FALSE(StarJournal::DateIsValid(" 2024-02-28"));
    EXPECT_TRUE(StarJournal::MonthIsValid("2026-12"));
    EXPECT_FALSE(StarJournal::MonthIsValid("2026-13"));
    EXPECT_FALSE(StarJournal::MonthIsValid("2026-1"));
}
