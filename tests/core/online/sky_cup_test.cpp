// The monthly cup's rules: trophy grades, their floors, the contest names and the seal stages.
#include "core/online/sky_cup.h"

#include <gtest/gtest.h>

using Pelloran::Core::Online::SkyCup;

TEST(SkyCup, GradesFloorsAndSealNeeds) {
    struct Case {
        int32_t trophies, grade;
    };
    // Pairs such as 1079 and 1080 stand on both sides of a floor, since a floor belongs to the
    // grade it opens. 9000 shows that grade 6 has no upper end.
    for (const Case c : {Case{0, 0},
                         {1079, 0},
                         {1080, 1},
                         {1199, 1},
                         {1200, 2},
                         {1399, 2},
                         {1400, 3},
                         {1700, 4},
                         {2000, 5},
                         {2399, 5},
                         {2400, 6},
                         {9000, 6}})
        EXPECT_EQ(SkyCup::Grade(c.trophies), c.grade) << c.trophies;
    EXPECT_EQ(SkyCup::Floor(0), 0);
    EXPECT_EQ(SkyCup::Floor(3), 1400);
    // A grade past the last has floor 0, not an error.
    EXPECT_EQ(SkyCup::Floor(7), 0);
    EXPECT_EQ(SkyCup::GradeName(0), SkyCup::GradeName(9)) << "outside 1..6 the bronze compass";
    EXPECT_EQ(SkyCup::ContestName("summit"), "巔峰對戰");
    EXPECT_EQ(SkyCup::ContestName("mirror"), "鏡像競技");
    EXPECT_EQ(SkyCup::ContestName("anything"), "玩家對戰");
    EXPECT_EQ(SkyCup::Need(1), 3);
    EXPECT_EQ(SkyCup::Need(3), 15);
    // Past the last stage the need is too large for a count to reach, and the name is empty, so a
    // caller can ask for stage 4 without a check.
    EXPECT_GT(SkyCup::Need(4), 1000000);
    EXPECT_TRUE(SkyCup::SealName(4).empty());
}
