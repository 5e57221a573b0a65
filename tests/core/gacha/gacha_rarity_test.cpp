/*
 * Checks that rarities 0 to 3 and their names convert both ways, with exact spelling.
 */
#include "core/gacha/gacha_rarity.h"

#include <gtest/gtest.h>

using namespace Pelloran::Core::Gacha;

TEST(GachaRarity, HistoryNamesAreTheMemberNames) {
    const char* names[] = {"Common", "Rare", "Epic", "Legendary"};
    for (int i = 0; i < 4; ++i) {
        const auto rarity = static_cast<GachaRarity>(i);
        EXPECT_EQ(GachaRarityName(rarity), names[i]);
        EXPECT_EQ(ParseGachaRarityName(names[i]), rarity);
    }
    // A value past the last member prints as its number, yet a number such as "3" does not parse.
    EXPECT_EQ(GachaRarityName(static_cast<GachaRarity>(4)), "4");
    for (const char* name : {"", "legendary", "Mythic", "3"})
        EXPECT_EQ(ParseGachaRarityName(name), std::nullopt) << name;
}
