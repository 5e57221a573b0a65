// The hero summon page, the chest halfway open and a ten-pull result drawn on Mesa at 1080 x 1920
// through the screen scaler in each of the six languages: every label shows whole and reads, and the
// chest and the heroes' balls are drawn, not left blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "screens/summons/gacha_screen_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Summons {
namespace {

namespace Ui = Platform::Canvas;
using Core::Gacha::GachaPoolDefinition;
using Core::Gacha::GachaPullItem;
using Core::Gacha::GachaPullResult;
using Core::Gacha::GachaRarity;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Draws the summon page, the chest sequence and the ten-pull results, then measures text contrast
// and painted areas on the frame. The page test clears the root and rebuilds in each language. The
// presentation tests keep one controller on a host node and go through Present, some frames, Draw,
// the checks and Cancel, with one more frame before the next Present. Their pull result comes from
// the fixture's own units, so the cards show shipped heroes.
GachaPoolDefinition Pool() {
    GachaPoolDefinition pool;
    pool.singleCost = 300;
    pool.tenPullCost = 2900;
    // The four rates add up to 1: 0.62 + 0.28 + 0.085 + 0.015. Keep that sum when changing one of
    // them.
    pool.rates = {{GachaRarity::Common, 0.62f},
                  {GachaRarity::Rare, 0.28f},
                  {GachaRarity::Epic, 0.085f},
                  {GachaRarity::Legendary, 0.015f}};
    return pool;
}

class SummonsDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    SummonsDrawTest() : HeroReferenceScreenTest("Summons") {}

    // Works from the last child backwards and depends on DestroyImmediate shrinking the child
    // count at once.
    void Clear() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
    }
    // Moves the engine on by n steps. At the default step 3 frames are 0.1 seconds and 12 frames
    // are 0.4, which is how the waits in the tests are to be read.
    void Frames(int n, double dt = 1.0 / 30) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    // Looks for the label below a named parent because names repeat: SinglePull and TenPull both
    // have a Title and a Cost, and each result card has its own UnitName.
    const Ui::Text& TextUnder(const char* under, const char* name) const {
        const Ui::Node* parent = root->FindDescendant(under, false);
        EXPECT_NE(parent, nullptr) << under;
        const Ui::Node* node = parent ? parent->FindDescendant(name, false) : nullptr;
        EXPECT_NE(node, nullptr) << under << "/" << name;
        return *node->GetComponent<Ui::Text>();
    }
    void ExpectReads(const char* under, const char* name) {
        const Ui::Text& label = TextUnder(under, name);
        EXPECT_FALSE(label.GetText().empty()) << name;
        EXPECT_GE(InkContrast(label), ReadableContrast) << under << "/" << name << " " << label.GetText();
    }
    // A ten-pull of the shipped heroes: a legendary, epics, rares and commons, new ones and duplicates.
    GachaPullResult TenPull() const {
        GachaPullResult result;
        result.Success = true;
        // With this flag set the results are on show within a few frames and without a tap. The
        // chest test clears it to get the closed chest first.
        result.DuplicateRequest = true;
        // Each unit is used at most once, which keeps the Result_ card names distinct as long as
        // the ids are. With fewer than ten units the result is shorter.
        for (size_t i = 0; i < units.size() && result.Items.size() < 10; ++i) {
            GachaPullItem item;
            item.UnitId = units[i]->Id();
            // Counts 3, 2, 1, 0 and starts again, so ten items get three of value 3, three of 2,
            // two of 1 and two of 0. It leans on the numeric values of GachaRarity running from 0
            // to 3.
            item.Rarity = static_cast<GachaRarity>(3 - static_cast<int>(result.Items.size() % 4));
            // Items 0, 3, 6 and 9 are new, so a full ten-pull has four new heroes and six
            // duplicates.
            item.IsNew = result.Items.size() % 3 == 0;
            if (!item.IsNew) {
                // The reward is optional and stays empty for a new hero. It has to be given a
                // value here before its fields can be set through the arrow.
                item.DuplicateReward = Core::Rewards::RewardDefinition{};
                item.DuplicateReward->Type = Core::Rewards::RewardType::UnitShard;
                item.DuplicateReward->Amount = 20;
            }
            result.Items.push_back(item);
        }
        return result;
    }
    // Copies the units into a vector of pointers to const. Present takes the address of such a
    // vector, so the tests hold it in a local that lasts through the whole language loop.
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> Heroes() const {
        return {units.begin(), units.end()};
    }
    // How much fine detail is drawn inside the ball at the centre of a portrait: the share of pixels of
    // its inner disc that differ clearly from the pixel beside them. A plain shaded ball changes too
    // smoothly to count; the glass rim, the glint and the hero's motif do.
    float BallDetail(const Platform::Rect& portrait) const {
        const float side = std::min(portrait.width, portrait.height);
        // The radius is 0.42 of the shorter side, so a portrait of 100 by 120 gets a disc of
        // radius 42 around its centre. That stays inside the portrait and leaves its outer edge
        // out of the count.
        const float cx = portrait.x + portrait.width / 2, cy = portrait.y + portrait.height / 2, r = side * 0.42f;
        int inside = 0, sharp = 0;
        const auto lum = [this](int x, int y) {
            const Ui::Color32 c = Pixel(x, y);
            return Pelloran::Testing::RelativeLuminance({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
        };
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
                // Skips the corners of the square outside the disc and whatever lies off the
                // frame. The right-hand limit is x + 1 because the neighbour is read too. Skipped
                // pixels do not count as inside, so they cannot thin out the share.
                if (dx * dx + dy * dy > r * r || x < 0 || y < 0 || x + 1 >= W || y >= H) continue;
                ++inside;
                sharp += std::abs(lum(x, y) - lum(x + 1, y)) > 0.04f ? 1 : 0;
            }
        // A portrait wholly off the frame has no pixels to count and gives 0, which fails the
        // caller's lower bound instead of dividing by zero.
        return inside > 0 ? static_cast<float>(sharp) / static_cast<float>(inside) : 0;
    }
};

TEST_F(SummonsDrawTest, ThePageShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    Core::Profile::PlayerProfile profile;
    profile.Currencies.Diamonds = 12800;
    profile.Inventory.push_back({"gacha_ticket", 3});
    Commerce::StoreScreenContext context;
    // The context points at the profile and the page is given the context's address, so both are
    // declared outside the loop and outlive each page built from them.
    context.Profile = &profile;
    context.GachaPool = std::make_shared<const GachaPoolDefinition>(Pool());
    // The page is drawn but no pull button is pressed, so an empty action is enough.
    context.PullGacha = [](int32_t) {};
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Clear();
        GachaScreenView::Build(*root, &context);
        Frames(3);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("summon_page_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        for (const auto& [under, name] :
             {std::pair{"TicketBalancePanel", "TicketBalance"}, std::pair{"GachaSection", "ChestHint"},
              std::pair{"PityInformation", "Guarantee"}, std::pair{"PityInformation", "GuaranteeRule"},
              std::pair{"SinglePull", "Title"}, std::pair{"SinglePull", "Cost"}, std::pair{"TenPull", "Title"},
              std::pair{"TenPull", "Cost"}, std::pair{"ProbabilityInfo", "Label"},
              std::pair{"SummonPoolHeading", "Title"}})
            ExpectReads(under, name);
        const Ui::Node* chest = root->FindDescendant("SummonChest", false)->FindDescendant("Artwork", false);
        EXPECT_GT(ShadeSpread(chest->Transform().WorldBounds()), 0.15f) << "the chest is painted";
    }
}

TEST_F(SummonsDrawTest, TheChestHalfwayOpenReadsInEveryLanguage) {
    if (!Ready()) return;
    const auto heroes = Heroes();
    GachaPullResult result = TenPull();
    // TenPull marks the result as a repeated request, which would pass over the chest this test is
    // about.
    result.DuplicateRequest = false;
    // The host is a child of the root, so Clear() would destroy the controller with it. That is
    // why this loop tidies up with Cancel instead and keeps one controller for the six languages.
    Ui::Node& host = root->CreateChild("Host");
    auto& controller = host.AddComponent<GachaPresentationController>();
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        controller.Present(root, &result, nullptr, &heroes, [] {});
        Frames(12);
        auto* chest = root->FindDescendant("DorovoriChestSequence", false)->GetComponent<DorovoriSummonAnimation>();
        // The 0.4 seconds before this must bring the chest to its waiting state. If the intro
        // grows longer, the test stops here rather than judge the wrong moment.
        ASSERT_TRUE(chest->AwaitingTap());
        Frames(1);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("summon_chest_waiting_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReads("SummonPromptPlate", "ChestPrompt");
        ExpectReads("GachaReveal", "Kicker");
        // Stands in for the player's tap. The 12 steps of 0.04 after it add up to 0.48 seconds of
        // opening.
        chest->RequestOpen();
        for (int i = 0; i < 12; ++i) engine.Frame(0.04);
        // The two bounds prove that the frame catches the lid on its way, neither still shut nor
        // fully open. A change in the animation's speed shows up here, and the step count above
        // then needs adjusting.
        ASSERT_GT(chest->OpenBlend(), 0.2f);
        ASSERT_LT(chest->OpenBlend(), 0.9f);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("summon_chest_opening_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReads("SummonPromptPlate", "ChestPrompt");
        const Ui::Node* art = root->FindDescendant("ChestMotion", false);
        EXPECT_GT(ShadeSpread(art->Transform().WorldBounds()), 0.15f) << "the chest is drawn";
        // Ends the presentation and runs one frame, so the next Present starts afresh and the
        // lookups by name find the new sequence.
        controller.Cancel(false);
        Frames(1);
    }
}

TEST_F(SummonsDrawTest, ATenPullGridShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    const auto heroes = Heroes();
    const GachaPullResult result = TenPull();
    // TenPull gives fewer items when the fixture has fewer than ten units, and the grid would then
    // not be the full one meant here.
    ASSERT_EQ(result.Items.size(), 10u);
    Ui::Node& host = root->CreateChild("Host");
    auto& controller = host.AddComponent<GachaPresentationController>();
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        controller.Present(root, &result, nullptr, &heroes, [] {});
        Frames(3);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("summon_results_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReads("GachaReveal", "Kicker");
        ExpectReads("Continue", "Label");
        ExpectReads("RepeatPull", "Label");
        for (const GachaPullItem& item : result.Items) {
            // Cards are found by unit id, which works because the result holds each unit once.
            const std::string card = "Result_" + item.UnitId;
            SCOPED_TRACE(card);
            for (const char* name : {"Rarity", "UnitName", "ResultStatus"}) ExpectReads(card.c_str(), name);
            const Ui::Node* portrait = root->FindDescendant(card, false)->FindDescendant("UnitPortrait", false);
            EXPECT_GT(ShadeSpread(portrait->Transform().WorldBounds()), 0.1f) << "a ball or a shard is drawn";
        }
        controller.Cancel(false);
        Frames(1);
    }
}

// One language is enough since this judges pictures and not labels. BallDetail is used because a
// smoothly shaded ball would already pass a plain shade check.
TEST_F(SummonsDrawTest, ANewHeroIsRevealedInItsOrbArtLikeADuplicate) {
    if (!Ready()) return;
    const auto heroes = Heroes();
    const GachaPullResult result = TenPull();
    Ui::Node& host = root->CreateChild("Host");
    auto& controller = host.AddComponent<GachaPresentationController>();
    GameLanguage::Select("zh-Hant");
    controller.Present(root, &result, nullptr, &heroes, [] {});
    Frames(3);
    ASSERT_NO_FATAL_FAILURE(Draw());
    SaveFrame("summon_results_orbs");
    int fresh = 0;
    for (const GachaPullItem& item : result.Items) {
        if (!item.IsNew) continue;
        ++fresh;
        const std::string card = "Result_" + item.UnitId;
        SCOPED_TRACE(card);
        const Ui::Node* portrait = root->FindDescendant(card, false)->FindDescendant("UnitPortrait", false);
        ASSERT_NE(portrait, nullptr);
        // The bound is a share of pixels: in a disc of 5,000 counted pixels more than 40 must
        // differ clearly from their right-hand neighbour.
        EXPECT_GT(BallDetail(portrait->Transform().WorldBounds()), 0.008f) << "a plain shaded ball";
    }
    // Keeps the loop from passing with nothing checked. Every third item is new, so seven items
    // are enough to reach three and a full ten gives four.
    EXPECT_GE(fresh, 3);
    controller.Cancel(false);
    Frames(1);
}

} // namespace
} // namespace Pelloran::Screens::Summons
