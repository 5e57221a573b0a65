// The lobby tour drawn on Mesa at 1080 x 1920 over the real lobby home, top bar and navigation, in each
// of the six languages: every place the lobby has is shown in turn, the card's texts show whole and
// read on the crystal card, the place itself stays as bright as the lobby drew it while the rest dims.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "platform/canvas/controls.h"
#include "screens/lobby/lobby_backdrop.h"
#include "screens/lobby/lobby_home_view.h"
#include "screens/lobby/lobby_navigation_view.h"
#include "screens/lobby/lobby_top_bar.h"
#include "screens/onboarding/lobby_orientation_guide.h"
#include "tests/screens/lobby/home_fixture.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Onboarding {
namespace {

using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using UI::GameLanguage;

// Walks the tour over a complete lobby, once per language, and judges it by its pixels. BuildLobby
// clears the root and sets up the lobby anew; that lobby is drawn and its frame kept before the
// guide is laid over it. Each step is then drawn and compared with the kept frame: the same
// brightness at the target, less in the shade. The loop goes on by pressing the guide's own button
// until the guide reports itself finished, so the lobby decides how many steps there are.
class LobbyTourDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    LobbyTourDrawTest() : ReferenceScreenTest("LobbyTour") {}

    // Leaves no node of the previous language behind, so references into an earlier lobby are
    // invalid after this call. Returns the home screen node, which the guide is given together
    // with the root.
    Node& BuildLobby() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        // Replaced after the old nodes are destroyed, because the previous home view was built on
        // a context over the old services.
        services = std::make_unique<Lobby::Testing::Services>(30);
        Core::Profile::PlayerProfile& profile = services->players.Profile();
        profile.PlayerId = "p1";
        profile.Team = {"volt", "flare"};
        profile.DisplayName = "星核指揮官";
        profile.AccountLevel = 3;
        profile.Currencies.Gold = 1200;
        profile.Currencies.Diamonds = 80;
        Lobby::LobbyBackdropView::BuildPersistentLobby(*root);
        Node& screen = UI::UiFactory::Rect("LobbyScreen", *root, {0, 0}, {1, 1});
        Lobby::LobbyHomeContext context = Lobby::Testing::ContextOver(*services);
        context.ShowLeague = [] {};
        Lobby::LobbyHomeView::Build(screen, context);
        Node& bar = UI::UiFactory::Rect("PersistentLobbyCurrency", *root, {0, 0}, {1, 1});
        bar.AddComponent<UI::SafeAreaFitter>();
        Node& top = Lobby::LobbyTopBar::Build(bar, {});
        Lobby::LobbyTopBar::ShowAccount(top, profile.DisplayName, profile.AccountLevel);
        Lobby::LobbyNavigationView::Create(*root, [](Lobby::LobbyPage) {}).Show(Lobby::LobbyPage::Battle);
        // Thirty frames of 1/30 s let one second pass before the caller draws the frame that later
        // steps are measured against.
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
        return screen;
    }
    static float Luminance(Color32 c) {
        return Pelloran::Testing::RelativeLuminance({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
    }
    // The mean luminance of a world rectangle in the last frame.
    float MeanLuminance(const Platform::Rect& r) const {
        float sum = 0;
        int n = 0;
        // Takes every third pixel in both directions and skips those outside the frame. A
        // rectangle with no pixel in the frame yields 0 instead of a division by zero.
        for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.y + r.height); y += 3)
            for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.x + r.width); x += 3)
                if (x >= 0 && y >= 0 && x < W && y < H) {
                    sum += Luminance(Pixel(x, y));
                    ++n;
                }
        return n ? sum / static_cast<float>(n) : 0;
    }

    std::unique_ptr<Lobby::Testing::Services> services;
};

TEST_F(LobbyTourDrawTest, EveryPlaceIsOutlinedAndExplainedInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        Node& screen = BuildLobby();
        ASSERT_NO_FATAL_FAILURE(Draw());
        // Has to be a copy, since the draws below bring new frames.
        const std::vector<Color32> lobby = pixels;
        int finished = 0;
        Node& layer = LobbyOrientationGuide::Build(
            *root, screen, [&finished] { ++finished; }, [] {});
        LobbyOrientationGuide& guide = *layer.GetComponent<LobbyOrientationGuide>();
        int shown = 0;
        while (!guide.Finished()) {
            // Ends the test if pressing the button stops leading to the finish, where the loop
            // would otherwise run forever.
            ASSERT_LT(shown, LobbyOrientationGuide::StepCount);
            engine.Frame(1 / 30.0);
            ASSERT_NO_FATAL_FAILURE(Draw());
            const std::string where = std::string(guide.Target()->Name()) + " in " + std::string(code);
            EXPECT_EQ(CutLabels(*guide.Card()), "") << where;
            for (const Platform::Canvas::Text* text : {guide.Heading(), guide.Detail(), guide.Progress()})
                EXPECT_GE(InkContrast(*text), 4.5f) << text->GetNode().Name() << " of " << where;
            SaveFrame("lobby_tour_" + std::to_string(shown) + "_" + std::string(code));

            // Inside the outline the lobby shows as it was drawn; outside it is dimmed.
            const Platform::Rect place = guide.Target()->Transform().WorldBounds();
            const Platform::Rect card = guide.Card()->Transform().WorldBounds();
            const Platform::Vector2 centre{place.x + place.width / 2, place.y + place.height / 2};
            // Where the card covers the middle of the place, that pixel shows the card and says
            // nothing about the lobby, so the comparison is left out.
            if (!card.Contains(centre)) {
                const auto x = static_cast<int32_t>(centre.x), y = static_cast<int32_t>(centre.y);
                // The frame is stored row by row: at a width of 1080, x = 540 and y = 2 give index
                // 2700.
                const Color32 before = lobby[static_cast<size_t>(y * W + x)], now = Pixel(x, y);
                EXPECT_NEAR(Luminance(now), Luminance(before), 0.02f) << where;
            }
            const Platform::Rect shade = guide.Shade(0)->Transform().WorldBounds();
            // A strip of 40 pixels or less is not measured, and a tall one is sampled over at most
            // 120 pixels of its height.
            if (shade.height > 40) {
                const Platform::Rect band{shade.x, shade.y, shade.width, std::min(shade.height, 120.0f)};
                float before = 0;
                int n = 0;
                for (int32_t y = static_cast<int32_t>(band.y); y < static_cast<int32_t>(band.y + band.height); y += 3)
                    for (int32_t x = 0; x < W; x += 3) {
                        before += Luminance(lobby[static_cast<size_t>(y * W + x)]);
                        ++n;
                    }
                // A lobby mean of 0.20 puts the limit at 0.6 * 0.20 + 0.005 = 0.125. The small
                // addend lets an almost black band pass, where 60 % of nearly nothing would leave
                // no room.
                EXPECT_LT(MeanLuminance(band), 0.6f * before / static_cast<float>(n) + 0.005f) << where;
            }
            ++shown;
            // On the last step this press finishes the tour, which ends the loop and must have
            // called the finish callback exactly once.
            layer.FindDescendant("GuideNext")->GetComponent<Platform::Canvas::Button>()->Press();
        }
        EXPECT_EQ(finished, 1) << code;
        // Every place this lobby has: the mode strip, its cards, the pass and the navigation.
        EXPECT_GE(shown, 8) << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Onboarding
