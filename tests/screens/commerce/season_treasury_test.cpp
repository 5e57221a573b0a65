// The top-up page built from a total and the claimed keys: which tiers are ready, what each button
// says, the bars, the preview and retry forms, and the watcher that closes ready buttons at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/rewards/recharge_campaign.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/commerce/season_treasury.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/event_countdown.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Core::Rewards::RechargeCampaign;
using Platform::Time::TimePoint;
using Keys = std::set<std::string, std::less<>>;
using namespace std::chrono_literals;

// Functions, not constants: the campaign's own constants may not be set yet while the test's are.
TimePoint During() { return RechargeCampaign::Start + std::chrono::hours(24 * 3); }
// One second past the end, so the campaign is over without the test resting on the exact boundary.
TimePoint After() { return RechargeCampaign::End + 1s; }
// One second short of the start, when tiers read as ended although the campaign has not begun.
TimePoint Before() { return RechargeCampaign::Start - 1s; }

// Builds the page with a clock the test can move and records the claims and retries it sends back.
class SeasonTreasuryTest : public UI::Testing::StyleKitTest {
protected:
    // A callback that is not wanted is passed as an empty function, which the page treats as
    // having nowhere to send a claim or nothing to retry.
    void Show(std::optional<int64_t> total, const Keys* claimed, bool withClaim = true, bool withRetry = false) {
        std::function<void(const std::string&)> claim;
        if (withClaim) claim = [this](const std::string& key) { claims.push_back(key); };
        std::function<void()> retry;
        if (withRetry) retry = [this] { ++retries; };
        // The clock callback reads the fixture's now at each call, so a test can move time after
        // the page is built and the page sees it.
        SeasonTreasury::Show(root, SeasonTreasury::RechargeTiers, total, claimed, claim, retry, [this] { return now; });
        scene.UpdateCanvas();
    }
    // Cards are named by their claim key, such as "recharge-40". ASSERT macros can't be used in a
    // function that returns a value, so a missing card records a failure and the root is returned
    // to keep the reference valid.
    Ui::Node& Card(int64_t threshold) {
        Ui::Node* card = root.FindDescendant(SeasonTreasury::ClaimKey(threshold), true);
        EXPECT_NE(card, nullptr) << threshold;
        return card ? *card : root;
    }
    // Null when the card has no claim button, as in the preview.
    Ui::Button* Claim(int64_t threshold) {
        Ui::Node* node = Card(threshold).FindChild("Claim");
        return node ? node->GetComponent<Ui::Button>() : nullptr;
    }
    static std::string TextOf(const Ui::Node& under, std::string_view name) {
        const Ui::Node* node = under.FindDescendant(name, true);
        const auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The status line: the first line of the header text.
    std::string Status() {
        const std::string text = TextOf(root, "PaidDiamonds");
        // Without a line break, find gives npos and substr returns the whole text.
        return text.substr(0, text.find('\n'));
    }
    // Moves the campaign clock and the engine by the same step, clock first, so a component that
    // updates in the frame already sees the new time.
    void Frames(std::chrono::milliseconds step, int count) {
        for (int i = 0; i < count; ++i) {
            now += step;
            engine.Frame(std::chrono::duration<float>(step).count());
        }
    }

    TimePoint now = During();
    std::vector<std::string> claims;
    int retries = 0;
};

// Covers the order in which a tier's state is decided, along with the decorations that must go
// with a ready tier and no other.
TEST_F(SeasonTreasuryTest, EachTierSaysWhetherItIsReadyClaimedShortOrOver) {
    struct Case {
        const char* name;
        int64_t total;
        Keys claimed;
        TimePoint at;
        bool withClaim;
        std::vector<std::string> texts;
        std::string tally;
    };
    // Claimed wins over ended: after the end the 40 tier still reads as taken. Outside the
    // campaign, before the start as well as after the end, reached tiers read as ended. A reached
    // tier with no claim callback reads as not reached. The tally counts tiers whose key is in the
    // set, so "recharge-41" adds nothing.
    const std::vector<Case> cases = {
        {"one short of the second tier",
         499,
         {},
         During(),
         true,
         {"領取", "未達成", "未達成", "未達成", "未達成"},
         "已領取 0 / 5"},
        {"two taken, two ready",
         6000,
         {"recharge-40", "recharge-3000"},
         During(),
         true,
         {"已領取", "領取", "已領取", "領取", "未達成"},
         "已領取 2 / 5"},
        {"after the end",
         20000,
         {"recharge-40"},
         After(),
         true,
         {"已領取", "已結束", "已結束", "已結束", "已結束"},
         "已領取 1 / 5"},
        {"before the start",
         20000,
         {},
         Before(),
         true,
         {"已結束", "已結束", "已結束", "已結束", "已結束"},
         "已領取 0 / 5"},
        {"nowhere to send a claim",
         20000,
         {},
         During(),
         false,
         {"未達成", "未達成", "未達成", "未達成", "未達成"},
         "已領取 0 / 5"},
        {"a key of no tier is not counted",
         0,
         {"recharge-41"},
         During(),
         true,
         {"未達成", "未達成", "未達成", "未達成", "未達成"},
         "已領取 0 / 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Show, because the state of each tier is decided while the page is built.
        now = c.at;
        Show(c.total, &c.claimed, c.withClaim);
        EXPECT_EQ(TextOf(root, "TierCount"), c.tally);
        for (size_t i = 0; i < SeasonTreasury::RechargeTiers.size(); ++i) {
            const int64_t threshold = SeasonTreasury::RechargeTiers[i].first;
            SCOPED_TRACE(threshold);
            // The button exists in all of these states; what changes is its label and whether it
            // can be pressed.
            Ui::Button* button = Claim(threshold);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(TextOf(button->GetNode(), "Label"), c.texts[i]);
            // Readiness is taken from the expected label, and the checks below must all agree with
            // it.
            const bool ready = c.texts[i] == "領取";
            EXPECT_EQ(button->Interactable(), ready);
            // Only a ready button carries the watcher, since only it has something to close when
            // the campaign ends.
            EXPECT_EQ(button->GetNode().GetComponent<TreasuryExpiry>() != nullptr, ready);
            // A ready tier stands out: its own tint, gold motes and a breathing seal.
            const auto* medal = Card(threshold).GetComponent<UI::StarCourtMedal>();
            ASSERT_NE(medal, nullptr);
            // The deep enamel marks a tier that is not ready, so the two sides must be opposites.
            EXPECT_EQ(medal->Enamel() == UI::StarCourtArt::Deep, !ready);
            Ui::Node* seal = Card(threshold).FindDescendant("RewardSeal", true);
            ASSERT_NE(seal, nullptr);
            EXPECT_EQ(seal->FindDescendant("GoldMote4", true) != nullptr, ready);
            EXPECT_EQ(seal->GetComponent<UI::StarCourtMotion>() != nullptr, ready);
        }
    }
}

TEST_F(SeasonTreasuryTest, TheBarsFillToTheTotalInAquaOrInGiltOnceClaimed) {
    const Keys claimed = {"recharge-40"};
    Show(499, &claimed);
    // Answers null when the bar has no Filled child, which is how an empty bar is built.
    auto filled = [&](int64_t threshold) -> Ui::Image* {
        Ui::Node* bar = Card(threshold).FindChild("Progress");
        EXPECT_NE(bar, nullptr);
        Ui::Node* fill = bar ? bar->FindChild("Filled") : nullptr;
        return fill ? fill->GetComponent<Ui::Image>() : nullptr;
    };
    ASSERT_NE(filled(40), nullptr);
    // 499 out of 40 would be more than twelve times the bar, so the fill is capped at 1.
    EXPECT_FLOAT_EQ(filled(40)->GetNode().Transform().AnchorMax().x, 1);
    EXPECT_EQ(filled(40)->GetColor(), UI::StarCourtArt::Gilt);
    ASSERT_NE(filled(500), nullptr);
    // One diamond short must not look full: the fill ends at 0.998 of the bar.
    EXPECT_FLOAT_EQ(filled(500)->GetNode().Transform().AnchorMax().x, 499.0f / 500.0f);
    EXPECT_EQ(filled(500)->GetColor(), UI::StarCourtArt::Aqua);
    EXPECT_FLOAT_EQ(filled(10000)->GetNode().Transform().AnchorMax().x, 499.0f / 10000.0f);
    EXPECT_EQ(Status(), "累計儲值 499 鑽石");

    // Nothing bought, or a total below zero: empty bars and a zero total.
    for (const int64_t total : {0, -30}) {
        SCOPED_TRACE(total);
        Show(total, &claimed);
        // An empty bar has no fill node at all, rather than one of zero width.
        EXPECT_EQ(filled(500), nullptr);
        // A total of -30 is shown as 0, not with its sign.
        EXPECT_EQ(Status(), "累計儲值 0 鑽石");
    }
    Show(123456, &claimed);
    EXPECT_EQ(Status(), "累計儲值 123,456 鑽石");
}

// Checks the two guards on a claim: whether the tier can be pressed, and what the clock says at
// the moment of the tap.
TEST_F(SeasonTreasuryTest, ATapClaimsOnlyAReadyTierWhileTheCampaignIsOpen) {
    const Keys none;
    Show(600, &none);
    Claim(40)->Press();
    Claim(3000)->Press(); // not reached
    EXPECT_EQ(claims, (std::vector<std::string>{"recharge-40"}));
    // The end passes before the watcher has looked: the tap still claims nothing.
    now = After();
    // This tier was reached and no frame has run since the clock moved, so its button still looks
    // open. The tap itself has to check the time.
    Claim(500)->Press();
    EXPECT_EQ(claims, (std::vector<std::string>{"recharge-40"}));
}

// Follows one button across the end in steps of a quarter second. The watcher looks about once a
// second, so the button may stay open briefly after the end.
TEST_F(SeasonTreasuryTest, AReadyButtonTurnsOverAboutASecondAfterTheEnd) {
    const Keys none;
    now = RechargeCampaign::End - 500ms;
    // A total of 50 reaches the 40 tier and no other, so there is one button to watch.
    Show(50, &none);
    Ui::Button* button = Claim(40);
    ASSERT_NE(button, nullptr);
    // Half a second is left and is rounded up to a full minute, so the header doesn't read zero
    // while the campaign is open.
    EXPECT_NE(TextOf(root, "PaidDiamonds").find("剩餘 0 小時 1 分鐘"), std::string::npos);
    Frames(250ms, 2); // at the end, before the watcher's first look
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(TextOf(button->GetNode(), "Label"), "領取");
    // One second has now passed since the page was shown and the clock stands half a second past
    // the end, so the watcher has looked.
    Frames(250ms, 2);
    // The same button pointer is used as before: the watcher changes the button in place and does
    // not rebuild the page.
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(TextOf(button->GetNode(), "Label"), "已結束");
    // Its work is done after closing the button, so it switches itself off.
    EXPECT_FALSE(button->GetNode().GetComponent<TreasuryExpiry>()->Enabled());
    EXPECT_NE(TextOf(root, "PaidDiamonds").find("活動已結束"), std::string::npos);
    // Tiers that were short never had a watcher and stay as they were.
    EXPECT_EQ(TextOf(Claim(500)->GetNode(), "Label"), "未達成");
}

TEST_F(SeasonTreasuryTest, WhileTheCampaignRunsTheWatcherLeavesTheButtonAlone) {
    const Keys none;
    Show(50, &none);
    // Four seconds go by, enough for several looks by the watcher, all of them well inside the
    // campaign.
    Frames(500ms, 8);
    EXPECT_TRUE(Claim(40)->Interactable());
    EXPECT_EQ(TextOf(Claim(40)->GetNode(), "Label"), "領取");
}

// Progress needs both a total and a claimed list; with either one missing the page is a preview.
// The retry callback then decides between the signed-out and the failed-request wording.
TEST_F(SeasonTreasuryTest, WithoutProgressThePageIsAPreviewWithOrnamentsAndNoButtons) {
    struct Case {
        const char* name;
        std::optional<int64_t> total;
        bool withClaimed;
        bool withRetry;
        std::string status;
    };
    const Keys claimed = {"recharge-40"};
    for (const Case& c :
         std::vector<Case>{{"signed out", std::nullopt, false, false, "登入遊戲帳號即可查看儲值紀錄"},
                           {"a total without a list", 900, false, false, "登入遊戲帳號即可查看儲值紀錄"},
                           {"a list without a total", std::nullopt, true, false, "登入遊戲帳號即可查看儲值紀錄"},
                           {"the request failed", std::nullopt, false, true, "無法取得儲值紀錄"}}) {
        SCOPED_TRACE(c.name);
        // A claim callback is passed in all four cases, so the missing buttons come from the
        // missing progress and not from having nowhere to send a claim.
        Show(c.total, c.withClaimed ? &claimed : nullptr, true, c.withRetry);
        EXPECT_EQ(Status(), c.status);
        // The failed-request form has no tier count; the other previews label it as a preview.
        EXPECT_EQ(TextOf(root, "TierCount"), c.withRetry ? "<none>" : "獎勵預覽");
        for (size_t i = 0; i < SeasonTreasury::RechargeTiers.size(); ++i) {
            Ui::Node& card = Card(SeasonTreasury::RechargeTiers[i].first);
            EXPECT_EQ(card.FindChild("Claim"), nullptr);
            EXPECT_EQ(card.FindChild("Progress"), nullptr);
            // Where the button would be, the card shows the tier's number, counted from 1.
            EXPECT_EQ(TextOf(card, "Tier"), std::to_string(i + 1));
        }
        Ui::Node* retry = root.FindDescendant("Retry", true);
        ASSERT_EQ(retry != nullptr, c.withRetry);
        if (retry) {
            EXPECT_EQ(TextOf(*retry, "Label"), "重新讀取");
            retry->GetComponent<Ui::Button>()->Press();
            // Only the last case has a retry button, so the shared counter goes from 0 to 1. A
            // second such case would have to expect 2.
            EXPECT_EQ(retries, 1);
        }
    }
}

TEST_F(SeasonTreasuryTest, TheCardsNameTheirThresholdAndRewardAndTheirPicturesTakeNoTouches) {
    const Keys none;
    Show(50, &none);
    EXPECT_EQ(TextOf(Card(10000), "Threshold"), "累計 10,000 鑽石");
    EXPECT_EQ(TextOf(Card(500), "Reward"), "隨機傳奇英雄 ×1");
    // The fate symbol and the mystery module are drawn for their tiers.
    std::vector<Ui::RawImage*> symbol;
    Card(500).FindDescendant("Prize", true)->GetComponentsInChildren(symbol, true);
    // Exactly one raw image, so the symbol is neither missing nor drawn twice.
    EXPECT_EQ(symbol.size(), 1u);
    EXPECT_NE(Card(10000).FindDescendant("MysteryModuleBounds", true), nullptr);
    for (const auto& [threshold, text] : SeasonTreasury::RechargeTiers) {
        std::vector<Ui::Graphic*> graphics;
        Card(threshold).FindDescendant("RewardSeal", true)->GetComponentsInChildren(graphics, true);
        // Without this, a seal with no graphics would pass the loop below unnoticed.
        EXPECT_FALSE(graphics.empty()) << threshold;
        for (const Ui::Graphic* graphic : graphics)
            EXPECT_FALSE(graphic->RaycastTarget()) << threshold << " " << graphic->GetNode().Name();
    }
}

// Starts from the failed-request form and then shows real progress, as after a successful retry.
TEST_F(SeasonTreasuryTest, ShowingAgainReplacesThePage) {
    const Keys none;
    Show(std::nullopt, nullptr, true, true);
    Show(50, &none);
    int pages = 0;
    // Counts the page's scroll view among the root's direct children; a page added beside the old
    // one would make it 2.
    for (size_t i = 0; i < root.ChildCount(); ++i) pages += root.Child(i).Name() == "RechargeScrollViewport" ? 1 : 0;
    EXPECT_EQ(pages, 1);
    // The old form's button must be gone too, not just hidden behind the new page.
    EXPECT_EQ(root.FindDescendant("Retry", true), nullptr);
    EXPECT_EQ(TextOf(Claim(40)->GetNode(), "Label"), "領取");
}

} // namespace
} // namespace Pelloran::Screens::Commerce
