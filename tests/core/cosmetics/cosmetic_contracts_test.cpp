/*
 * Checks the result builders and type keys used by the cosmetic code. Accepted and Rejected fill a
 * CosmeticTransactionResult, and the tests pin the exact codes and messages. CosmeticTypeKey and
 * ParseCosmeticTypeKey must undo each other for the values 0 to 5.
 */
#include "core/cosmetics/cosmetic_contracts.h"

#include <gtest/gtest.h>

using namespace Pelloran::Core::Cosmetics;

TEST(CosmeticTransactionResult, AcceptedAndRejectedCarryTheirTexts) {
    const auto first = CosmeticTransactionResult::Accepted("req-1", false);
    EXPECT_TRUE(first.Success);
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(first.RequestId, "req-1");
    EXPECT_EQ(first.ErrorCode, "");
    EXPECT_EQ(first.Message, "Cosmetic equipped.");
    const auto again = CosmeticTransactionResult::Accepted("req-1", true);
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(again.Message, "Cosmetic request already processed.");
    const auto refused = CosmeticTransactionResult::Rejected("req-2", "player-mismatch", "Not yours.");
    EXPECT_FALSE(refused.Success);
    EXPECT_FALSE(refused.Duplicate);
    EXPECT_EQ(refused.RequestId, "req-2");
    EXPECT_EQ(refused.ErrorCode, "player-mismatch");
    EXPECT_EQ(refused.Message, "Not yours.");
}

TEST(CosmeticType, KeysAreTheMemberNamesAndOtherValuesTheirNumber) {
    // The array index is the enum's numeric value, so reordering the members fails here even if
    // both functions still agree.
    const char* names[] = {"UnitFrame",       "UnitAppearance", "ChromaticEffect",
                           "BattlefieldSkin", "BattleIntro",    "ResultAnimation"};
    for (int i = 0; i < 6; ++i) {
        const auto type = static_cast<CosmeticType>(i);
        EXPECT_EQ(CosmeticTypeKey(type), names[i]);
        EXPECT_EQ(ParseCosmeticTypeKey(names[i]), type);
    }
    // Unnamed values are written as numbers but not read back: 6 becomes "6", while parsing "6"
    // gives nullopt.
    EXPECT_EQ(CosmeticTypeKey(static_cast<CosmeticType>(6)), "6");
    EXPECT_EQ(CosmeticTypeKey(static_cast<CosmeticType>(-1)), "-1");
    for (const char* key : {"", "unitframe", "UnitFrame ", "6"})
        EXPECT_EQ(ParseCosmeticTypeKey(key), std::nullopt) << key;
}
