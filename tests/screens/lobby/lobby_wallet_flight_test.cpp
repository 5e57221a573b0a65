// The wallet's reward flight: which rewards fly, the count-up and the pieces' path.
#include "screens/lobby/lobby_wallet_flight.h"

#include <gtest/gtest.h>

#include <vector>

namespace Pelloran::Screens::Lobby {
namespace {

using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using F = LobbyWalletFlight;

// A profile of player "p1" with the given totals, which stand for the state after the reward was
// paid.
Core::Profile::PlayerProfile Holding(int32_t gold, int32_t gems) {
    Core::Profile::PlayerProfile p;
    p.PlayerId = "p1";
    p.Currencies.Gold = gold;
    p.Currencies.Diamonds = gems;
    return p;
}

// Capture compares the totals on the chips with those in the profile and the reward's items. 1,000
// to 1,500 is a rise of 500 that a 500 gold item covers; 1,000 to 2,000 leaves 500 unexplained, so
// the receipt is empty and nothing flies.
TEST(LobbyWalletFlightTest, OnlyARiseTheRewardExplainsFlies) {
    struct Case {
        const char* Name;
        int32_t ShownGold, ShownGems, Gold, Gems;
        std::vector<RewardDefinition> Items;
        bool Flies;
        int32_t BeforeGold, BeforeGems;
    };
    const Case cases[] = {
        {"500 gold onto 1,000", 1000, 80, 1500, 80, {{RewardType::Gold, 500}}, true, 1000, 80},
        {"a gap wider than the reward", 1000, 80, 2000, 80, {{RewardType::Gold, 500}}, false, 0, 0},
        {"gold and diamonds", 1000, 80, 1200, 90, {{RewardType::Gold, 200}, {RewardType::Diamond, 10}}, true, 1000, 80},
        {"two gold items add up",
         1000,
         80,
         1300,
         80,
         {{RewardType::Gold, 100}, {RewardType::Gold, 200}},
         true,
         1000,
         80},
        {"zero and negative amounts",
         1000,
         80,
         1000,
         80,
         {{RewardType::Gold, 0}, {RewardType::Diamond, -5}},
         false,
         0,
         0},
        {"not a currency", 1000, 80, 1500, 80, {{RewardType::GachaTicket, 500}}, false, 0, 0},
        {"a fall never flies", 1000, 80, 900, 80, {{RewardType::Gold, 500}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto profile = Holding(c.Gold, c.Gems);
        const LobbyWalletReceipt r = F::Capture("p1", c.ShownGold, c.ShownGems, profile, &c.Items);
        EXPECT_EQ(!r.Empty(), c.Flies) << c.Name;
        // An empty receipt carries no totals worth comparing, so the Before values of such cases
        // are mere fillers.
        if (!c.Flies) continue;
        EXPECT_EQ(r.BeforeGold, c.BeforeGold) << c.Name;
        EXPECT_EQ(r.BeforeGems, c.BeforeGems) << c.Name;
        EXPECT_EQ(r.Gold, c.Gold) << c.Name;
        EXPECT_EQ(r.Gems, c.Gems) << c.Name;
        EXPECT_TRUE(r.Matches(&profile)) << c.Name;
    }
    const auto profile = Holding(1500, 80);
    const std::vector<RewardDefinition> gold{{RewardType::Gold, 500}};
    // The profile and the items would fly for "p1"; another player's id, an empty id or a null
    // item list each suffice to empty the receipt.
    EXPECT_TRUE(F::Capture("p2", 1000, 80, profile, &gold).Empty());
    EXPECT_TRUE(F::Capture("", 1000, 80, profile, &gold).Empty());
    EXPECT_TRUE(F::Capture("p1", 1000, 80, profile, nullptr).Empty());
}

TEST(LobbyWalletFlightTest, AReceiptStopsMatchingOnceTheTotalsMoveOn) {
    auto profile = Holding(1500, 80);
    // The fields are the player, gold and gems before, then gold and gems after. Matches looks at
    // the later pair, so raising the profile to 1,600 ends the match with 1,500.
    const LobbyWalletReceipt r{"p1", 1000, 80, 1500, 80};
    EXPECT_TRUE(r.Matches(&profile));
    profile.Currencies.Gold = 1600;
    EXPECT_FALSE(r.Matches(&profile));
    EXPECT_FALSE(r.Matches(nullptr));
    // A default receipt names no player and matches no real profile.
    EXPECT_FALSE(LobbyWalletReceipt{}.Matches(&profile));
}

TEST(LobbyWalletFlightTest, TheChipCountsUpBetweenItsTwoMoments) {
    EXPECT_EQ(F::CountAt(0, 1000, 1500), 1000);
    EXPECT_EQ(F::CountAt(0.24f, 1000, 1500), 1000);
    EXPECT_EQ(F::CountAt(0.24f + 0.165f, 1000, 1500), 1250); // halfway through the smoothstep
    EXPECT_EQ(F::CountAt(0.57f, 1000, 1500), 1500);
    EXPECT_EQ(F::CountAt(0.9f, 1000, 1500), 1500);
    EXPECT_EQ(F::CountAt(0.3f, 1500, 1500), 1500);
    // A float cannot hold 2147483647 and rounds it up to 2147483648, beyond int32_t. The end value
    // must come out exact at the largest total.
    EXPECT_EQ(F::CountAt(0.57f, 0, 2147483647), 2147483647);
}

TEST(LobbyWalletFlightTest, PiecesLaunchApartAndLandOnTheIcon) {
    const Platform::Vector2 end{300, 800};
    // With the second argument true the two sides start 112 apart from the middle, to the left for
    // -1 and to the right for 1; with false the start is centred. The height offset is 4 % of the
    // given height, here -76.8.
    EXPECT_FLOAT_EQ(F::Start(-1, true, 1920).x, -112);
    EXPECT_FLOAT_EQ(F::Start(1, true, 1920).x, 112);
    EXPECT_FLOAT_EQ(F::Start(1, false, 1920).x, 0);
    EXPECT_FLOAT_EQ(F::Start(1, false, 1920).y, -0.04f * 1920);
    const Platform::Vector2 start = F::Start(-1, true, 1920);
    // At launch a piece sits at the start, unscaled to nothing; the last one waits its turn.
    const F::Piece first = F::PieceAt(0, 0, -1, start, end);
    EXPECT_TRUE(first.Active);
    EXPECT_FLOAT_EQ(first.Position.x, start.x);
    EXPECT_FLOAT_EQ(first.Scale.y, 0);
    // Piece 4 sets off between 0.1 and 0.149, while piece 0 is active from 0 and over by 0.416.
    // The later arguments are the side and the two ends of the path.
    EXPECT_FALSE(F::PieceAt(0.1f, 4, -1, start, end).Active);
    EXPECT_TRUE(F::PieceAt(0.149f, 4, -1, start, end).Active);
    // Near the end of its flight a piece is close to the icon and shrinking.
    const F::Piece late = F::PieceAt(0.41f, 0, -1, start, end);
    EXPECT_NEAR(late.Position.x, end.x, 20);
    EXPECT_NEAR(late.Position.y, end.y, 20);
    EXPECT_LT(late.Scale.y, 0.2f);
    EXPECT_FALSE(F::PieceAt(0.416f, 0, -1, start, end).Active);
    // Gold bows to the left of the straight path, diamonds to the right.
    const F::Piece goldMid = F::PieceAt(0.208f, 0, -1, {0, 0}, {0, 0});
    const F::Piece gemMid = F::PieceAt(0.208f, 0, 1, {0, 0}, {0, 0});
    EXPECT_LT(goldMid.Position.x, 0);
    EXPECT_GT(gemMid.Position.x, 0);
}

} // namespace
} // namespace Pelloran::Screens::Lobby
