// The wallet on the currency bar: syncing the chips, the receipt of a reward and its flight.
#include "screens/lobby/lobby_wallet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/lobby/lobby_top_bar.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Lobby {
namespace {

namespace Ui = Platform::Canvas;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;

// Builds a small currency bar with two real chips and a wallet on it. A test changes the totals in
// profile, passes it to Capture, Play or Sync, and reads the chips' text back through Shown.
class LobbyWalletTest : public ::testing::Test {
protected:
    LobbyWalletTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Ui::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        // The names given here and below make up the path by which Shown finds a chip, so they
        // have to change together.
        Ui::Node& bar = UI::UiFactory::Rect("PersistentLobbyCurrency", canvas, {0, 0}, {1, 1});
        Ui::Node& anchor = UI::UiFactory::Rect("CurrencyAnchor", bar, {0.025f, 0.91f}, {0.975f, 0.982f});
        LobbyCurrencyChip::Build("GoldChip", anchor, false, 0.445f, 0.675f, [] {});
        LobbyCurrencyChip::Build("DiamondChip", anchor, true, 0.69f, 0.89f, [] {});
        wallet = &bar.AddComponent<LobbyWallet>();
        profile.PlayerId = "p1";
        profile.Currencies.Gold = 1000;
        profile.Currencies.Diamonds = 50;
        // Puts 1,000 gold and 50 diamonds on the chips. Capture measures a later rise from these
        // shown totals.
        wallet->Sync(&profile);
    }
    // This body runs before the members are destroyed, so the kit lets go of the engine while it
    // still exists.
    ~LobbyWalletTest() override { UI::UiKit::Detach(); }
    // Returns the text as the player sees it, thousands separators included: 1000 reads "1,000".
    std::string Shown(const char* chip) const {
        return canvas.Find(std::string("PersistentLobbyCurrency/CurrencyAnchor/") + chip + "/Value")
            ->GetComponent<Ui::Text>()
            ->GetText();
    }
    void Seconds(double s) {
        for (double t = 0; t < s; t += 1 / 60.0) engine.Frame(1 / 60.0);
    }
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
    LobbyWallet* wallet = nullptr;
    Core::Profile::PlayerProfile profile;
};

TEST_F(LobbyWalletTest, AGrantedRiseFliesAndTheChipCountsUpToTheNewTotal) {
    EXPECT_EQ(Shown("GoldChip"), "1,000");
    // Raised without a Sync, so the chip still shows the old total and the receipt can take 1,000
    // as its starting point.
    profile.Currencies.Gold = 1500;
    const std::vector<RewardDefinition> items{{RewardType::Gold, 500}};
    const LobbyWalletReceipt receipt = wallet->Capture(profile, &items);
    EXPECT_EQ(receipt.Player, "p1");
    EXPECT_EQ(receipt.BeforeGold, 1000);
    EXPECT_EQ(receipt.Gold, 1500);
    EXPECT_EQ(receipt.BeforeGems, 50);
    wallet->Play(receipt, &profile);
    ASSERT_TRUE(wallet->Flying());
    // Play has begun but no frame has run: the chip must hold the old total rather than jump to
    // 1,500 before the pieces arrive.
    EXPECT_EQ(Shown("GoldChip"), "1,000");
    ASSERT_NE(wallet->Layer(), nullptr);
    EXPECT_TRUE(wallet->Layer()->ActiveSelf());
    // Only gold rose, so pieces are made for gold and none for diamonds.
    EXPECT_NE(wallet->Layer()->FindChild("GoldFlight"), nullptr);
    EXPECT_EQ(wallet->Layer()->FindChild("GemFlight"), nullptr);

    // The same totals synced mid-flight leave it running.
    Seconds(0.4);
    wallet->Sync(&profile);
    EXPECT_TRUE(wallet->Flying());
    const std::string midway = Shown("GoldChip");
    EXPECT_NE(midway, "1,000");
    EXPECT_NE(midway, "1,500");
    Seconds(0.3);
    EXPECT_FALSE(wallet->Flying());
    // The layer outlives the flight and is merely switched off, which is why it can still be asked
    // here.
    EXPECT_FALSE(wallet->Layer()->ActiveSelf());
    EXPECT_EQ(Shown("GoldChip"), "1,500");
}

TEST_F(LobbyWalletTest, ChangedTotalsCancelAndReducedEffectsOnlySync) {
    profile.Currencies.Gold = 1500;
    const std::vector<RewardDefinition> items{{RewardType::Gold, 500}};
    wallet->Play(wallet->Capture(profile, &items), &profile);
    ASSERT_TRUE(wallet->Flying());
    // The flight heads for 1,500. A Sync with 1,700 no longer fits its receipt, so it is cancelled
    // and the chip takes the new total at once.
    profile.Currencies.Gold = 1700;
    wallet->Sync(&profile);
    EXPECT_FALSE(wallet->Flying());
    EXPECT_EQ(Shown("GoldChip"), "1,700");

    // At quality level 0 the receipt is still valid, as 50 to 80 is covered by 30 diamonds, but
    // Play writes the total directly instead of flying.
    engine.SetQualityLevel(0);
    profile.Currencies.Diamonds = 80;
    const std::vector<RewardDefinition> gems{{RewardType::Diamond, 30}};
    wallet->Play(wallet->Capture(profile, &gems), &profile);
    EXPECT_FALSE(wallet->Flying());
    EXPECT_EQ(Shown("DiamondChip"), "80");
}

TEST_F(LobbyWalletTest, RisesTheRewardDoesNotExplainNeverFly) {
    struct Case {
        int32_t Gold;
        std::vector<RewardDefinition> Items;
    };
    const Case cases[] = {
        {2000, {{RewardType::Gold, 500}}}, // the gap exceeds the reward
        {1500, {{RewardType::Gold, 0}, {RewardType::Gold, -500}}},
        {1500, {{RewardType::GachaTicket, 500}}},
    };
    // No Sync runs between the cases, so each is measured from the 1,000 gold shown at set-up:
    // 2,000 is 1,000 more against a reward of 500, and the other two items lists grant no gold.
    for (const Case& c : cases) {
        profile.Currencies.Gold = c.Gold;
        EXPECT_TRUE(wallet->Capture(profile, &c.Items).Empty()) << c.Gold;
    }
    EXPECT_TRUE(wallet->Capture(profile, nullptr).Empty());
    // The rise of 500 fits the reward exactly, but the wallet was synced for "p1", so a receipt
    // for "p2" stays empty.
    Core::Profile::PlayerProfile other = profile;
    other.PlayerId = "p2";
    other.Currencies.Gold = 1500;
    const std::vector<RewardDefinition> items{{RewardType::Gold, 500}};
    EXPECT_TRUE(wallet->Capture(other, &items).Empty());
}

} // namespace
} // namespace Pelloran::Screens::Lobby
