/*
 * Checks that Has is true when the mask shares at least one bit with Keepsakes, so a zero mask
 * fails even on a filled ledger.
 */
#include "core/profile/festival_ledger.h"

#include <gtest/gtest.h>

using Pelloran::Core::Profile::FestivalLedger;

TEST(FestivalLedger, HasAnyOfTheKeepsakeBits) {
    FestivalLedger ledger;
    EXPECT_FALSE(ledger.Has(1 | 2 | 4 | 8));
    ledger.Keepsakes = 2 | 8; // frost gate and golden wake
    EXPECT_FALSE(ledger.Has(1));
    EXPECT_TRUE(ledger.Has(2));
    EXPECT_FALSE(ledger.Has(4));
    EXPECT_TRUE(ledger.Has(8));
    EXPECT_TRUE(ledger.Has(1 | 2));
    EXPECT_FALSE(ledger.Has(1 | 4));
    EXPECT_FALSE(ledger.Has(0));
}
