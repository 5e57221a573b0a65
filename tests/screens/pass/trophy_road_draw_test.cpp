// The trophy road drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six languages,
// over the built-in table with every authored hero: every label shows whole, the labels read on what
// is drawn under them, and the badges and the backdrop are pictures, not flat fills.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/progression/trophy_road_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/pass/trophy_road_screen_view.h"
#include "tests/core/progression/progression_test_support.h"
#include "tests/screens/pass/trophy_road_fixture.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Pass {
namespace {

namespace Ui = Platform::Canvas;
using Core::Progression::TrophyRoadService;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Puts a real road service, a test player and a priced store behind the page, then draws it. The
// player stands at 1350 trophies with the lifetime card and three rewards already claimed, so one
// frame holds claimed cards beside milestones that are still ahead, such as road-10000.
class TrophyRoadDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    TrophyRoadDrawTest() : HeroReferenceScreenTest("TrophyRoadScreen") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        // When the base fixture is not ready, player and road stay null, so each test asks Ready()
        // again before it touches them.
        if (!Ready()) return;
        player = std::make_unique<Tests::TestPlayer>(units);
        // The service takes raw pointers into the player, so the player is made first and has to
        // outlive it.
        road = std::make_unique<TrophyRoadService>(&player->Players, &player->Rewards, std::nullopt, units,
                                                   clock.Function());
        auto& profile = player->Profile();
        profile.PvPRating = 1350;
        // Ownership comes before the claims because road-lifetime-300 lies in the lane that this
        // product opens.
        profile.PurchasedProductIds.emplace_back(TrophyRoadService::LifetimeProductId);
        // All three milestones lie at or below 1350 trophies. Each claim gets its own transaction
        // id, such as "claim-road-0100". A failure here is fatal in SetUp, and gtest then skips
        // the test body.
        for (const char* id : {"road-0100", "road-0300", "road-lifetime-300"})
            ASSERT_TRUE(road->Claim(id, "claim-" + std::string(id)).Success) << id;
        store.products[std::string(Testing::Collector)] = {std::string(Testing::Collector), "NT$330", true};
        // The context gets plain pointers to objects the fixture owns. Its callbacks do nothing,
        // since these tests draw the page and press no button.
        context.Profile = &profile;
        context.Service = road.get();
        context.Iap = &store;
        context.Claim = [](const std::string&) {};
        context.ClaimAll = context.Back = context.Help = context.BuyLifetime = context.BuyCollector = [] {};
    }
    void TearDown() override {
        // The road goes before the player whose services it points to.
        road.reset();
        player.reset();
        HeroReferenceScreenTest::TearDown();
    }

    // Clears the root and builds the page anew, in the language selected before the call. Removal
    // starts from the last child and must take effect at once, because the loop ends on the
    // falling child count. Node pointers from an earlier Show() are dead afterwards.
    void Show() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        Ui::Node& screen = root->CreateChild("TrophyRoadScreen");
        screen.Transform().Stretch();
        TrophyRoadScreenView::Build(screen, &context);
        // Twenty frames at 1/30 s give the new page about two thirds of a second to settle.
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
    }
    // Every label in view (the road's only inside its viewport) against what is drawn under it.
    void ExpectReadable(const Ui::Node& under, const Platform::Rect* viewport) {
        std::vector<Ui::Text*> labels;
        under.GetComponentsInChildren(labels, false);
        for (Ui::Text* label : labels) {
            const Platform::Rect r = label->GetNode().Transform().WorldBounds();
            // A claimed card keeps an empty status label, which has no ink to measure.
            if (label->GetText().empty()) continue;
            // A label that crosses the top or bottom edge is skipped. With a viewport from 400 to
            // 1400, a label from 1390 to 1420 is left out.
            if (viewport && (r.y < viewport->y || r.y + r.height > viewport->y + viewport->height)) continue;
            EXPECT_GE(InkContrast(*label), ReadableContrast)
                << Pelloran::Testing::PathOf(label->GetNode(), *root) << " \"" << label->GetText() << "\"";
        }
    }

    // This is 20:00 on 15 January at UTC+8, far from the monthly change of season.
    Tests::TestClock clock{"2026-01-15T12:00:00Z"};
    std::unique_ptr<Tests::TestPlayer> player;
    std::unique_ptr<TrophyRoadService> road;
    Testing::PlainStore store;
    TrophyRoadScreenContext context;
};

TEST_F(TrophyRoadDrawTest, TheRoadShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Show();
        Ui::Node* viewportNode = root->FindDescendant("TrophyRoadScrollViewport", false);
        ASSERT_NE(viewportNode, nullptr);
        auto* scroll = viewportNode->GetComponent<Ui::ScrollRect>();
        const Platform::Rect viewport = viewportNode->Transform().WorldBounds();
        // The road is longer than one view, so both ends of the scroll are drawn and measured.
        for (const float position : {1.0f, 0.0f}) {
            scroll->SetVerticalNormalizedPosition(position);
            // Leftover scroll speed would carry the road away from the position under test during
            // the next frames.
            scroll->StopMovement();
            for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
            // A fatal failure inside Draw() ends just that helper. The macro ends the test too, so
            // no stale frame is measured.
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("trophy_road_" + std::string(code) + "_" + std::to_string(static_cast<int>(position * 100)));
            // CutLabels() gives back text, so a failure prints what it found instead of a bare
            // false.
            EXPECT_EQ(CutLabels(*root), "") << "at " << position;
            ExpectReadable(*viewportNode, &viewport);
        }
        // These parts are checked without a viewport, so none of their labels is skipped for its
        // position. What is measured is the last frame drawn, at scroll position 0.
        for (const char* name : {"TrophyRoadTitle", "ProgressRibbon", "FreeLaneTitle", "NextMilestonePanel",
                                 "TrophyClaimAll", "BuyLifetimeCard", "BuyCollectorCard", "SeasonRoadNote"})
            ExpectReadable(*root->FindDescendant(name, false), nullptr);
    }
    // The badges are painted, not left flat.
    const Ui::Node* badge = root->FindDescendant("TrophyMilestone_road-10000", false)->FindDescendant("Badge");
    // This reads the last frame of the last language, at scroll position 0, so the row must be in
    // view at that end. A flat fill would have no spread of shade.
    EXPECT_GT(ShadeSpread(badge->Transform().WorldBounds()), 0.15f);
}

// The three lane headers are one row of tabs: they show at one size in every language (Vietnamese once
// showed "Thưởng miễn phí" large beside a shrunken "Thưởng Thẻ Vĩnh Viễn"), each whole.
TEST_F(TrophyRoadDrawTest, TheLaneHeadersShareOneSizeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Show();
        ASSERT_NO_FATAL_FAILURE(Draw());
        std::vector<const Ui::Text*> titles;
        for (const char* lane : {"FreeLaneTitle", "LifetimeLaneTitle", "CollectorLaneTitle"}) {
            const Ui::Node* header = root->FindDescendant(lane, false);
            ASSERT_NE(header, nullptr) << lane;
            titles.push_back(header->FindChild("Title")->GetComponent<Ui::Text>());
            EXPECT_EQ(CutLabels(*header), "") << lane;
        }
        for (const Ui::Text* title : titles) {
            // The free lane's title is the measure for the other two. The list is new for each
            // language, so sizes may differ between languages but not within one.
            EXPECT_EQ(title->FontSizeUsed(), titles[0]->FontSizeUsed())
                << "\"" << title->GetText() << "\" beside \"" << titles[0]->GetText() << "\"";
            // The floor keeps the headers from agreeing by all shrinking together.
            EXPECT_GE(title->FontSizeUsed(), 22.0f) << title->GetText();
        }
    }
}

TEST_F(TrophyRoadDrawTest, TheRulesModalShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Show();
        // The modal is a child of the root beside the page, so the next Show() removes both.
        Ui::Node& modal = TrophyRoadScreenView::ShowRewardHelp(*root, [] {});
        // One second of frames passes before the modal is drawn and measured.
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("trophy_road_rules_" + std::string(code));
        EXPECT_EQ(CutLabels(modal), "");
        ExpectReadable(*modal.FindDescendant("RewardRulesCard", false), nullptr);
    }
}

} // namespace
} // namespace Pelloran::Screens::Pass
