#include "core/online/harbor_wardrobe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "core/online/game_content_release.h"

using Pelloran::Core::Online::HarborWardrobe;

TEST(HarborWardrobe, AtReadsTheThreeBitItemOfEachSlot) {
    // Orb 1, Board 2, Gate 3, Victory 5, Card 4, Frame 0, Title 5.
    const std::array<int32_t, 7> items = {1, 2, 3, 5, 4, 0, 5};
    int32_t code = 0;
    for (int32_t slot = 0; slot < 7; ++slot) code |= items[static_cast<size_t>(slot)] << (3 * slot);
    ASSERT_EQ(code, 0b101'000'100'101'011'010'001);
    for (int32_t slot = 0; slot < 7; ++slot)
        EXPECT_EQ(HarborWardrobe::At(code, slot), items[static_cast<size_t>(slot)]);
    // Every slot holds 3 bits: an all-ones code reads 7 in each slot, bits above slot 6 are ignored.
    for (int32_t slot = 0; slot < 7; ++slot)
        EXPECT_EQ(HarborWardrobe::At(std::numeric_limits<int32_t>::max(), slot), 7);
}

TEST(HarborWardrobe, AtIsZeroOutsideTheSlotsOrForANegativeCode) {
    const int32_t code = 0b111'111'111'111'111'111'111;
    for (int32_t slot : {-1, 7, 8, 11, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
        EXPECT_EQ(HarborWardrobe::At(code, slot), 0) << slot;
    for (int32_t negative : {-1, -8, std::numeric_limits<int32_t>::min()})
        for (int32_t slot = 0; slot < 7; ++slot) EXPECT_EQ(HarborWardrobe::At(negative, slot), 0) << negative;
    EXPECT_EQ(HarborWardrobe::At(0, 3), 0);
}

TEST(HarborWardrobe, ValidAllowsItemsZeroToFourAndFiveOnlyForVictoryAndTitle) {
    // The highest item of each slot: Orb, Board, Gate, Victory, Card, Frame, Title.
    const std::array<int32_t, 7> last = {4, 4, 4, 5, 4, 4, 5};
    for (int32_t slot = 0; slot < 7; ++slot)
        for (int32_t item = -2; item <= 8; ++item)
            EXPECT_EQ(HarborWardrobe::Valid(slot, item), item >= 0 && item <= last[static_cast<size_t>(slot)])
                << "slot " << slot << " item " << item;
    for (int32_t slot : {-1, 7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
        for (int32_t item : {0, 1, 5}) EXPECT_FALSE(HarborWardrobe::Valid(slot, item)) << slot;
}

TEST(OfflineWorkshopContentUpdates, HasNoReleaseSoTheBuiltInContentApplies) {
    const Pelloran::Core::Online::OfflineWorkshopContentUpdates updates;
    EXPECT_EQ(updates.Current(), nullptr);
}
