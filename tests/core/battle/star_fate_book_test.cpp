/*
 * Looks up single nodes and whole pages of StarFateBook and compares them with literal table
 * values. Node takes a hero id and a rank from 1 to 5 and answers a failed lookup with an inactive
 * node, while For returns the page or null.
 */
#include "core/battle/star_fate_book.h"

#include <gtest/gtest.h>

namespace Pelloran::Core::Battle {
namespace {

TEST(StarFateBook, NodesOfAPage) {
    const StarFate& arc1 = StarFateBook::Node("arc", 1);
    EXPECT_EQ(arc1.Name, "電離");
    EXPECT_EQ(arc1.When, FateCondition::Group);
    EXPECT_EQ(arc1.Gift, FateGift::Power);
    EXPECT_EQ(arc1.Value, 4);
    // Value is a whole percentage and Ratio the fraction: 4 becomes 0.04, and 55 becomes 0.55
    // further down.
    EXPECT_FLOAT_EQ(arc1.Ratio(), 0.04f);
    EXPECT_TRUE(arc1.Active());
    EXPECT_TRUE(arc1.Direct());

    const StarFate& arc2 = StarFateBook::Node("arc", 2);
    EXPECT_EQ(arc2.Gift, FateGift::Armor);
    EXPECT_TRUE(arc2.Active());
    // Active and Direct are separate questions: an armor gift is active but not direct, while the
    // power gift above is both.
    EXPECT_FALSE(arc2.Direct());

    EXPECT_EQ(StarFateBook::Node("dawnwarden", 3).Name, "暮光");
    EXPECT_EQ(StarFateBook::Node("dawnwarden", 3).When, FateCondition::Low);
    EXPECT_EQ(StarFateBook::Node("equalizer", 2).Value, 55);
    EXPECT_FLOAT_EQ(StarFateBook::Node("equalizer", 2).Ratio(), 0.55f);
    EXPECT_EQ(StarFateBook::Node("growth", 5).Value, 80);
    EXPECT_EQ(StarFateBook::Node("tidecaller", 5).Name, "萬潮歸一");
}

TEST(StarFateBook, EmptyNodes) {
    struct Case {
        const char* id;
        int32_t rank;
    };
    // The misses differ in kind: a gap in an existing page, ids without a page, ranks on both
    // sides of 1 to 5, an empty id and an id in the wrong case. Node still returns a readable
    // reference, so callers test Active and need no null check.
    for (const Case& c : {Case{"dawnwarden", 2}, Case{"hunter-x", 1}, Case{"bloom", 1}, Case{"arc", 0}, Case{"arc", 6},
                          Case{"arc", -1}, Case{"", 1}, Case{"Arc", 1}}) {
        const StarFate& node = StarFateBook::Node(c.id, c.rank);
        EXPECT_FALSE(node.Active()) << c.id << " " << c.rank;
        EXPECT_TRUE(node.Name.empty());
        EXPECT_EQ(node.Gift, FateGift::Empty);
    }
    EXPECT_EQ(StarFateBook::For("bloom"), nullptr);
    EXPECT_EQ(StarFateBook::For(""), nullptr);
    EXPECT_EQ(StarFateBook::For("Arc"), nullptr);
}

TEST(StarFateBook, LegendaryPagesLeaveRankTwoEmpty) {
    for (const char* id :
         {"dawnwarden", "dragonvein", "eclipse", "firefly", "frostqueen", "hourglass", "iriscrown", "judicator",
          "mirrorchant", "nightveil", "soulpact", "staranchor", "stormcrown", "tidecaller"}) {
        const auto* page = StarFateBook::For(id);
        ASSERT_NE(page, nullptr) << id;
        // Pages are indexed from 0, so index 1 is rank 2. The loop below covers ranks 1, 3, 4 and
        // 5.
        EXPECT_FALSE((*page)[1].Active()) << id;
        for (size_t i : {0u, 2u, 3u, 4u}) EXPECT_TRUE((*page)[i].Active()) << id << " " << i;
    }
}

} // namespace
} // namespace Pelloran::Core::Battle
