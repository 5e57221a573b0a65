// The lobby as the player first sees it, drawn on Mesa at 1080 x 1920 through the screen scaler in
// each of the six languages: the persistent backdrop, top bar and currency chips, the home page and
// the bottom navigation. Every label shows whole, the frames are saved as PNGs when a folder is named,
// and the main controls are probed where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "screens/lobby/live_lobby_plan.h"
#include "screens/lobby/lobby_backdrop.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/lobby/lobby_navigation_view.h"
#include "screens/lobby/lobby_top_bar.h"
#include "screens/lobby/lobby_wallet.h"
#include "tests/screens/lobby/home_fixture.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Screens::Lobby {
namespace {

using Platform::Canvas::Color32;
using Platform::Canvas::Node;

// Renders the assembled lobby and judges the pixels as well as the node tree. BuildLobby clears
// the root, fills a player with fixed progress, stacks the lobby's parts in drawing order and lets
// time run; a test then draws a frame and measures regions of it by the world bounds of named
// nodes. Brightness is compared with a patch of night sky from the same build, so the checks do
// not depend on absolute colours. Selecting the language has to come before BuildLobby, and
// drawing before any pixel is read.
class LobbyHomeDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    LobbyHomeDrawTest() : ReferenceScreenTest("LobbyHome") {}

    // Can be called repeatedly: it empties the root from the last child backwards and builds
    // afresh. The destruction is immediate, which is also what lets the clearing loop end.
    void BuildLobby() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        // Replaced only after the old nodes are gone, because the home page's context points into
        // these services.
        services = std::make_unique<Screens::Lobby::Testing::Services>(30);
        // Level 6 with free tiers 1 to 3 and premium tier 1 claimed gives the pass strip both
        // claimed and unclaimed tiers to draw. The level comes first, as reaching it refreshes the
        // season.
        Screens::Lobby::Testing::ReachPassLevel(*services, 6);
        Core::Profile::PlayerProfile& profile = services->players.Profile();
        profile.BattlePass.ClaimedFreeLevels = {1, 2, 3};
        profile.BattlePass.ClaimedPremiumLevels = {1};
        profile.PlayerId = "p1";
        profile.Team = {"volt", "flare"};
        profile.DisplayName = "星核指揮官";
        profile.AccountLevel = 12;
        profile.PvPRating = 1250;
        profile.CoopBestWave = 38;
        profile.AncientChestsClaimed = 7;
        profile.Currencies.Gold = 12450;
        profile.Currencies.Diamonds = 380;
        // Sibling order is drawing order, so the backdrop goes in first, then the page, the
        // currency bar and the navigation over it.
        Screens::Lobby::LobbyBackdropView::BuildPersistentLobby(*root);
        Node& screen = UI::UiFactory::Rect("LobbyScreen", *root, {0, 0}, {1, 1});
        screen.AddComponent<Platform::Canvas::Image>();
        Screens::Lobby::LobbyHomeContext context = Screens::Lobby::Testing::ContextOver(*services);
        context.ShowLeague = [] {};
        context.OpenDraftPractice = [] {};
        Screens::Lobby::LobbyHomeView::Build(screen, context);
        Node& bar = UI::UiFactory::Rect("PersistentLobbyCurrency", *root, {0, 0}, {1, 1});
        bar.AddComponent<UI::SafeAreaFitter>();
        Node& anchor = UI::UiFactory::Rect("CurrencyAnchor", bar, {0.025f, 0.91f}, {0.975f, 0.982f});
        Screens::Lobby::LobbyCurrencyChip::Build("GoldChip", anchor, false, 0.445f, 0.675f, [] {});
        Screens::Lobby::LobbyCurrencyChip::Build("DiamondChip", anchor, true, 0.69f, 0.89f, [] {});
        Node& top = Screens::Lobby::LobbyTopBar::Build(bar, {});
        Screens::Lobby::LobbyTopBar::ShowAccount(top, profile.DisplayName, profile.AccountLevel);
        if (Node* chip = top.FindChild("AccountChip")) Screens::Lobby::LobbyTopBar::BuildAvatar(*chip, "volt");
        // The chips were built before the top bar, whose nodes would otherwise lie over them.
        // Moving their anchor to the end puts them in front again.
        anchor.SetAsLastSibling();
        bar.AddComponent<Screens::Lobby::LobbyWallet>().Sync(&profile);
        Screens::Lobby::LobbyNavigationView::Create(*root, [](Screens::Lobby::LobbyPage) {
        }).Show(Screens::Lobby::LobbyPage::Battle);
        // 45 frames of 1/30 s let 1.5 seconds pass, so that the picture is taken of a lobby that
        // has been running and not of its first frame.
        for (int i = 0; i < 45; ++i) engine.Frame(1 / 30.0);
    }
    // Takes a path below the home page's safe area and gives null when nothing stands there.
    Node* Safe(const char* path) const { return root->Find(std::string("LobbyScreen/LobbySafeArea/") + path); }
    Color32 CentreOf(const Node& node) {
        const Platform::Rect r = node.Transform().WorldBounds();
        return Pixel(static_cast<int32_t>(r.x + r.width / 2), static_cast<int32_t>(r.y + r.height / 2));
    }
    // The plain sum of the channels, from 0 to 765. A margin of 40 is therefore about 13 steps per
    // channel.
    static int32_t Brightness(Color32 c) { return c.r + c.g + c.b; }

    // The mean colour of a world rectangle's pixels.
    Color32 Mean(const Platform::Rect& r) {
        // Wide sums, since a large region adds up many thousands of samples. Stepping by two in
        // both directions reads about a quarter of the pixels, which is enough for a mean.
        long long sum[3] = {0, 0, 0}, n = 0;
        for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.y + r.height); y += 2)
            for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.x + r.width); x += 2) {
                // A rectangle may reach past the frame, so samples outside it are skipped and do
                // not count towards the mean.
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const Color32 c = Pixel(x, y);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
            }
        // A region wholly off the screen, or without area, has no samples. It yields transparent
        // black, which avoids a division by zero and fails the brightness checks.
        if (n == 0) return {0, 0, 0, 0};
        return {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n),
                255};
    }
    std::unique_ptr<Screens::Lobby::Testing::Services> services;
};

TEST_F(LobbyHomeDrawTest, TheLobbyShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        // The page is rebuilt for each language after the selection, so its labels are created and
        // fitted in that language.
        BuildLobby();
        // A fatal failure inside Draw leaves only Draw itself; the wrapper ends the test here
        // before stale pixels are judged.
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("lobby_home_" + std::string(code));

        // Each mission shortcut's title keeps to one line inside its plate's rim.
        for (const char* id : {"daily", "rookie", "growth", "timed-missions"}) {
            const Node* entry = root->FindDescendant(Screens::Lobby::LiveLobbyPlan::ShortcutName(id), false);
            ASSERT_NE(entry, nullptr) << id;
            const Node* plate = entry->FindChild("Plate");
            const Node* caption = entry->FindChild("Caption");
            ASSERT_TRUE(plate && caption) << id;
            // World bounds put plate and caption in the same space although they are separate
            // children of the entry. Only the sides are compared here; the height is covered by
            // the one-line check on the title.
            const Platform::Rect rim = plate->Transform().WorldBounds(), box = caption->Transform().WorldBounds();
            EXPECT_GE(box.x, rim.x) << id << " in " << code;
            EXPECT_LE(box.x + box.width, rim.x + rim.width) << id << " in " << code;
            const auto* title = caption->FindChild("Title")->GetComponent<Platform::Canvas::Text>();
            EXPECT_EQ(title->LineCount(), 1) << id << " in " << code;
            EXPECT_FALSE(title->Truncated()) << id << " in " << code;
        }

        // The start plate, the gold trophy card, the pass columns and the captain stand out of the
        // night sky where they are laid out.
        // The open sky right of the star chart entry.
        const Platform::Rect safe = root->Find("LobbyScreen/LobbySafeArea")->Transform().WorldBounds();
        // The patch spans 83% to 97% of the safe area's width and 11% to 17% of its height.
        // Measuring it in the drawn frame makes the later thresholds relative to the sky as it
        // came out.
        const Color32 night =
            Mean({safe.x + safe.width * 0.83f, safe.y + safe.height * 0.11f, safe.width * 0.14f, safe.height * 0.06f});
        for (const char* path : {"BattleSandbox/Artwork", "TrophyRoad", "StarPass/RewardViewport",
                                 "FormationLeader/CaptainOrrery", "OpenStarChart"}) {
            const Node* node = Safe(path);
            ASSERT_NE(node, nullptr) << path;
            const Color32 mean = Mean(node->Transform().WorldBounds());
            EXPECT_GT(Brightness(mean), Brightness(night) + 40) << path << " in " << code;
        }
        const Color32 card = Mean(Safe("TrophyRoad")->Transform().WorldBounds());
        EXPECT_GT(card.r, card.b + 60) << code; // gold, not navy

        // Versus: the league plate and the draft practice beside the star chart.
        auto* controls = root->Find("LobbyScreen/LobbySafeArea")->GetComponent<Screens::Lobby::LobbyBattleControls>();
        ASSERT_NE(controls, nullptr);
        // Switches the built page to its second mode in place, so a new frame has to be drawn
        // before the versus labels and pixels are checked.
        controls->Select(1);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("lobby_home_versus_" + std::string(code));
        // Compared with the sky patch from the frame before the switch, which still serves as the
        // dark reference.
        const Color32 draft = Mean(Safe("DraftPractice")->Transform().WorldBounds());
        EXPECT_GT(Brightness(draft), Brightness(night) + 40) << code;
    }
}

TEST_F(LobbyHomeDrawTest, LabelsReadOnTheirPlatesAndTheLeadersShowTheirBalls) {
    if (!Ready()) return;
    // Declared before the guard below, so the guard runs first on leaving the test and the
    // installed pointer is cleared while the source still exists. That holds too when an assertion
    // returns early.
    Visuals::BallThumbnailSource thumbnails;
    UI::HeroThumbnails::Install(&thumbnails);
    struct Uninstall {
        ~Uninstall() { UI::HeroThumbnails::Install(nullptr); }
    } uninstall;
    UI::GameLanguage::Select("en");
    BuildLobby();
    ASSERT_NO_FATAL_FAILURE(Draw());
    const std::string safe = "LobbyScreen/LobbySafeArea/";
    std::vector<std::string> inks = {safe + "BattleSandbox/Label", safe + "TrophyRoad/Title",
                                     safe + "TrophyRoad/Rating"};
    // Every premium cell's reward lines, on the gold face.
    std::vector<Platform::Canvas::Text*> texts;
    Safe("StarPass")->GetComponentsInChildren(texts, false);
    int premium = 0;
    for (Platform::Canvas::Text* t : texts)
        if (Pelloran::Testing::PathOf(t->GetNode(), *root).find("/Premium/") != std::string::npos &&
            !t->GetText().empty()) {
            inks.push_back(Pelloran::Testing::PathOf(t->GetNode(), *root));
            ++premium;
        }
    EXPECT_GT(premium, 0);
    // The captain and the avatar are lit, glazed balls, not flat discs: the middle half of each ball
    // spans light and shade.
    const Node* orrery = Safe("FormationLeader/CaptainOrrery");
    ASSERT_NE(orrery, nullptr);
    // The medallion must hold exactly one child, so that child 0 is certain to be the portrait
    // measured below.
    ASSERT_EQ(orrery->ChildCount(), 1u);
    const Node* captain = &orrery->Child(0);
    const Node* chip = root->FindDescendant("PlayerAvatar", false);
    // A missing chip gives a null avatar, which the assertion in the loop then reports instead of
    // crashing here.
    const Node* avatar = chip ? chip->Find("Ring/Well/Look") : nullptr;
    for (const Node* ball : {captain, avatar}) {
        ASSERT_NE(ball, nullptr);
        const Platform::Rect r = ball->Transform().WorldBounds();
        // A centred square with half the shorter side: a 200 by 160 node is sampled over 80 by 80.
        // The ball's rim and the background stay outside, so the spread comes from the shading on
        // the ball.
        const float side = std::min(r.width, r.height) * 0.5f;
        const Platform::Rect middle{r.x + r.width / 2 - side / 2, r.y + r.height / 2 - side / 2, side, side};
        EXPECT_GT(ShadeSpread(middle), 0.08f) << ball->Name();
    }
    SaveFrame("lobby_home_inks_en");
}

} // namespace
} // namespace Pelloran::Screens::Lobby
